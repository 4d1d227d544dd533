#pragma once
// Mixes every playing sound into the device's buffers, on the audio thread. Each start is a voice of
// its own: a recording started twice plays twice, overlapping; a start with a repetition count plays
// the recording that many times in a row, without a gap; stopAll ends every voice at once, within
// one buffer. A voice converts its source's rate and channels to the output's as it plays, so a
// decoded effect is held at its own (smaller) format and a streamed recording is decoded only as far
// as it has been heard.
//
// start and stopAll are called from the game's thread and only hand voices over: making a voice and
// freeing one happen outside the lock, so the audio thread never waits for them, and the game's
// thread waits at most for one buffer's mixing.

#include <QtGlobal>
#include <memory>
#include <mutex>
#include <vector>

#include "host/sound/PcmSource.h"

namespace valdorn {

class SoundMixer {
  public:
    // Output: 16-bit signed frames in the machine's byte order.
    SoundMixer(int rate, int channels);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Plays `source` `times` times in a row, mixed with whatever plays. False (and nothing plays)
    // when `times` is below 1 or the source's format cannot be converted.
    bool start(std::unique_ptr<PcmSource> source, int times);
    void stopAll();

    // Adds every playing voice into `out` (`frames` interleaved frames), clipping at full scale.
    // Voices that run out are done; they are freed by the next start or stopAll.
    void mixInto(qint16* out, int frames);

    // Voices not yet run out.
    [[nodiscard]] int playing() const;

  private:
    class Voice;
    // Takes the voices out that have run out (all of them when `all`), to be freed by the caller
    // after the lock is let go.
    std::vector<std::unique_ptr<Voice>> takeVoices(bool all);

    const int rate_;
    const int channels_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<qint16> scratch_;  // audio thread only
};

}  // namespace valdorn
