#pragma once
// Plays the game's recordings through the audio device (SDL2_mixer opens it and calls our mixer for
// every buffer). Every start is a new instance mixed with whatever plays (overlapping starts of one
// recording included), a repeat count plays it that many times in a row, and stopAll silences
// everything at once. Without an audio device the game runs silent and nothing is reported.
//
// Nothing is decoded on the caller's thread when a sound starts: the music (the level tracks and the
// shop's, the long ones) is decoded from its compressed bytes as it is heard, a start costing only
// the decoder's set-up; the short effects are decoded once and shared by all their starts.
// Opening the device (which can take a tenth of a second while the sound system is probed) and
// decoding the effects run on a worker thread started with the player, so the windows do not wait
// for them; a call that needs the device before the worker is done waits for it.
//
// SDL and SDL2_mixer are loaded by the worker when it opens the device (SdlAudioLibrary), not by the
// program's loader: the gate shows without waiting for them and their codecs. Where they cannot be
// loaded the game runs silent and says why once on stderr. SDL installs no signal handlers of its own
// (the program decides what a signal does), and the player's destruction shuts the device and SDL
// down. One player at a time owns the device; another made while it lives runs silent.

#include <QString>
#include <future>
#include <map>
#include <memory>

#include "engine/Services.h"

namespace valdorn {

class AssetLibrary;
class SoundMixer;
struct Pcm;

class SoundPlayer {
  public:
    // Output buffer: the longest wait before a started sound reaches the device.
    static constexpr int kBufferFrames = 512;  // 11.6 ms at 44.1 kHz

    // `assets` must outlive the player.
    explicit SoundPlayer(const AssetLibrary& assets);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    [[nodiscard]] bool hasDevice() { return ready().mixer != nullptr; }
    void play(Sound sound, int times);
    void stopAll();

    // The asset a recording is read from.
    static QString assetName(Sound sound);
    // Decoded as it plays rather than held decoded.
    static bool isStreamed(Sound sound);

  private:
    using Effects = std::map<Sound, std::shared_ptr<const Pcm>>;
    // What the worker leaves: the device's mixer (none without a device) and the decoded effects.
    struct Started {
        std::unique_ptr<SoundMixer> mixer;
        Effects effects;
    };
    static Started start(const std::map<Sound, QByteArray>& effectBytes);
    Started& ready();

    const AssetLibrary& assets_;
    std::future<Started> starting_;
    Started started_;
};

}  // namespace valdorn
