#include "host/sound/SoundMixer.h"

#include <algorithm>

#include "host/sound/SdlAudioLibrary.h"

namespace valdorn {
namespace {

constexpr int kSourceBlockFrames = 1024;  // source frames decoded per step
constexpr int kScratchFrames = 2048;      // output frames mixed per step
constexpr int kMaxChannels = 8;           // what SDL converts; it must not be handed anything else

}  // namespace

// One playing start of a recording: its source, the conversion to the output's format, and the
// repetitions still to come. Touched by the audio thread only while it is in the mixer's list.
//
// SDL's converter (2.26) drops up to a block of output when it is flushed while resampling, so the
// last repetition is not flushed: it is followed by silence until the converter has given out all
// the frames the recording makes at the output's rate, and nothing after them.
class SoundMixer::Voice {
  public:
    Voice(const SdlAudioLibrary& sdl, std::unique_ptr<PcmSource> source, SDL_AudioStream* convert, int times,
          int outRate, int outChannels)
        : sdl_(sdl),
          source_(std::move(source)),
          convert_(convert),
          playsLeft_(times),
          outRate_(outRate),
          outFrameBytes_(outChannels * int(sizeof(qint16))),
          block_(size_t(kSourceBlockFrames) * size_t(source_->channels())) {}
    ~Voice() { sdl_.freeAudioStream(convert_); }
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Up to `frames` output frames; fewer only once the last repetition has ended.
    int read(qint16* out, int frames) {
        while (!ended_ && sdl_.audioStreamAvailable(convert_) < frames * outFrameBytes_) feed();
        if (ended_) {
            frames = int(std::min<qint64>(frames, framesIn_ * outRate_ / source_->rate() - framesOut_));
            if (frames <= 0 || !padToHold(frames)) return 0;
        }
        const int got =
            std::max(0, sdl_.audioStreamGet(convert_, out, frames * outFrameBytes_)) / outFrameBytes_;
        framesOut_ += got;
        return got;
    }

    bool done = false;

  private:
    void feed() {
        const int got = source_->read(block_.data(), kSourceBlockFrames);
        if (got > 0 && put(block_.data(), got)) {
            framesIn_ += got;
            framesThisPlay_ += got;
            return;
        }
        // The recording ended (or cannot be converted further): again from its start, or the end.
        // A recording that gave nothing in a whole play would repeat in place forever: it ends.
        const bool again = got <= 0 && --playsLeft_ > 0 && framesThisPlay_ > 0 && source_->rewind();
        framesThisPlay_ = 0;
        ended_ = !again;
        if (ended_) std::fill(block_.begin(), block_.end(), qint16(0));
    }

    // Silence after the end until the converter holds `frames` frames; false if it takes no more.
    bool padToHold(int frames) {
        while (sdl_.audioStreamAvailable(convert_) < frames * outFrameBytes_) {
            if (!put(block_.data(), kSourceBlockFrames)) return false;
        }
        return true;
    }

    bool put(const qint16* frames, int count) {
        return sdl_.audioStreamPut(convert_, frames, count * source_->channels() * int(sizeof(qint16))) == 0;
    }

    const SdlAudioLibrary& sdl_;
    std::unique_ptr<PcmSource> source_;
    SDL_AudioStream* convert_;
    int playsLeft_;
    const int outRate_;
    const int outFrameBytes_;
    std::vector<qint16> block_;
    qint64 framesIn_ = 0;   // source frames put in, all repetitions
    qint64 framesOut_ = 0;  // output frames given out
    qint64 framesThisPlay_ = 0;
    bool ended_ = false;
};

SoundMixer::SoundMixer(int rate, int channels)
    : rate_(rate), channels_(channels), scratch_(size_t(kScratchFrames) * size_t(channels)) {}

SoundMixer::~SoundMixer() = default;

bool SoundMixer::start(std::unique_ptr<PcmSource> source, int times) {
    if (!source || times < 1) return false;
    if (source->channels() < 1 || source->channels() > kMaxChannels || source->rate() <= 0) return false;
    const SdlAudioLibrary* sdl = sdlAudioLibrary();
    if (!sdl) return false;
    SDL_AudioStream* convert = sdl->newAudioStream(AUDIO_S16SYS, Uint8(source->channels()), source->rate(),
                                                   AUDIO_S16SYS, Uint8(channels_), rate_);
    if (!convert) return false;
    auto voice = std::make_unique<Voice>(*sdl, std::move(source), convert, times, rate_, channels_);
    std::vector<std::unique_ptr<Voice>> finished;
    {
        std::lock_guard lock(mutex_);
        finished = takeVoices(false);
        voices_.push_back(std::move(voice));
    }
    return true;
}

void SoundMixer::stopAll() {
    std::vector<std::unique_ptr<Voice>> stopped;
    std::lock_guard lock(mutex_);
    stopped = takeVoices(true);
}

std::vector<std::unique_ptr<SoundMixer::Voice>> SoundMixer::takeVoices(bool all) {
    std::vector<std::unique_ptr<Voice>> taken;
    auto keep = std::stable_partition(voices_.begin(), voices_.end(),
                                      [all](const std::unique_ptr<Voice>& v) { return !all && !v->done; });
    std::move(keep, voices_.end(), std::back_inserter(taken));
    voices_.erase(keep, voices_.end());
    return taken;
}

void SoundMixer::mixInto(qint16* out, int frames) {
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
        for (int at = 0; !voice->done && at < frames;) {
            const int step = std::min(frames - at, kScratchFrames);
            const int got = voice->read(scratch_.data(), step);
            qint16* target = out + qint64(at) * channels_;
            for (qint64 i = 0, n = qint64(got) * channels_; i < n; ++i)
                target[i] = qint16(std::clamp(int(target[i]) + int(scratch_[size_t(i)]), -32768, 32767));
            at += got;
            voice->done = got < step;
        }
    }
}

int SoundMixer::playing() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->done; }));
}

}  // namespace valdorn
