#include "host/sound/SoundPlayer.h"

#include <algorithm>

#include "engine/AssetLibrary.h"
#include "host/sound/SdlAudioLibrary.h"
#include "host/sound/SoundMixer.h"
#include "host/sound/VorbisDecoder.h"

namespace valdorn {
namespace {

constexpr int kSampleRate = 44100;  // Hz
constexpr int kChannels = 2;

constexpr Sound kEffects[] = {Sound::Shot, Sound::PigeonA, Sound::PigeonB, Sound::Closing};

// The player that owns the device, if any (game thread only).
const SoundPlayer* deviceOwner = nullptr;

void SDLCALL mixAll(void* mixer, Uint8* stream, int bytes) {
    // The stream comes in silent; the mixer adds every voice.
    static_cast<SoundMixer*>(mixer)->mixInto(reinterpret_cast<qint16*>(stream),
                                             bytes / int(sizeof(qint16) * kChannels));
}

}  // namespace

SoundPlayer::SoundPlayer(const AssetLibrary& assets) : assets_(assets) {
    if (deviceOwner) return;
    deviceOwner = this;
    std::map<Sound, QByteArray> bytes;
    for (Sound s : kEffects) bytes[s] = assets_.data(assetName(s));
    starting_ = std::async(std::launch::async, &SoundPlayer::start, std::move(bytes));
}

namespace {

// The device with our mixer hooked in, or none.
std::unique_ptr<SoundMixer> openDevice(const SdlAudioLibrary& sdl) {
    // Before SDL starts (again: its end forgets every hint), or it would take over SIGINT and SIGTERM.
    sdl.setHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (sdl.openAudio(kSampleRate, AUDIO_S16SYS, kChannels, SoundPlayer::kBufferFrames) != 0) {
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer writes 16-bit stereo; a device that only takes something else is left alone.
    if (!sdl.querySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels != kChannels) {
        sdl.closeAudio();
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_unique<SoundMixer>(rate, channels);
    sdl.hookMusic(&mixAll, mixer.get());
    return mixer;
}

}  // namespace

SoundPlayer::Started SoundPlayer::start(const std::map<Sound, QByteArray>& effectBytes) {
    Started started;
    const SdlAudioLibrary* sdl = sdlAudioLibrary();
    if (!sdl) return started;
    started.mixer = openDevice(*sdl);
    // SDL keeps per-thread data (its error text) for every thread that calls it and frees it by
    // itself only for threads it made.
    sdl->tlsCleanup();
    if (!started.mixer) return started;
    for (const auto& [sound, data] : effectBytes) {
        if (auto pcm = VorbisDecoder::decodeAll(data))
            started.effects[sound] = std::make_shared<const Pcm>(std::move(*pcm));
    }
    return started;
}

SoundPlayer::Started& SoundPlayer::ready() {
    // Done by now unless the device is needed within the first moments: then this waits for the worker.
    if (starting_.valid()) {
        started_ = starting_.get();
        if (!started_.mixer && deviceOwner == this) deviceOwner = nullptr;
    }
    return started_;
}

SoundPlayer::~SoundPlayer() {
    if (!ready().mixer) return;
    const SdlAudioLibrary& sdl = *sdlAudioLibrary();  // loaded: there is a mixer
    // Unhooking waits for a buffer being mixed; after it the audio thread no longer sees the mixer.
    sdl.hookMusic(nullptr, nullptr);
    sdl.haltChannel(-1);
    sdl.haltMusic();
    sdl.closeAudio();
    started_.mixer.reset();
    sdl.mixQuit();
    sdl.quitSubSystem(SDL_INIT_AUDIO);
    if (sdl.wasInit(SDL_INIT_EVERYTHING) == 0) sdl.quit();
    deviceOwner = nullptr;
}

QString SoundPlayer::assetName(Sound sound) {
    return "sound/" + soundName(sound) + ".ogg";
}

bool SoundPlayer::isStreamed(Sound sound) {
    return std::find(std::begin(kEffects), std::end(kEffects), sound) == std::end(kEffects);
}

void SoundPlayer::play(Sound sound, int times) {
    Started& started = ready();
    if (!started.mixer || times < 1) return;
    if (isStreamed(sound)) {
        if (auto decoder = VorbisDecoder::open(assets_.data(assetName(sound))))
            started.mixer->start(std::move(decoder), times);
        return;
    }
    if (auto it = started.effects.find(sound); it != started.effects.end())
        started.mixer->start(std::make_unique<BufferSource>(it->second), times);
}

void SoundPlayer::stopAll() {
    if (Started& started = ready(); started.mixer) started.mixer->stopAll();
}

}  // namespace valdorn
