// The items the program takes from its container, decoded the way the game does: pictures (JPEG
// through libjpeg, PNG through Qt), fonts (registered with Qt) and recordings (SDL2_mixer, loaded
// when first played). The input's first byte picks the kind, the rest is the item. Promises: no
// crash, no leak, no hang; a picture that decodes is not empty; a failure names the item.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzChecks.h"
#include "container/SwfMovie.h"
#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "host/SoundPlayer.h"

using namespace valdorn;

namespace {

// The first byte modulo 3; pictures are told apart by their content, not their name.
enum class Kind { Picture, Font, Recording };
constexpr std::array<const char*, 3> kNames{"photo/fuzz.jpg", "font/fuzz.ttf", nullptr};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Fonts need a GUI application (without a display); recordings an audio device that plays nowhere.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Arguments of its own: Qt takes away those it knows, and the fuzzer's are for the fuzzer.
    static int qtArgc = 1;
    static char name[] = "fuzz-items";
    static char* qtArgv[] = {name, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    // Opening and closing the device takes seconds; held open here, the player's own open and close
    // only count up and down (SDL and SDL_mixer count them), and each input costs its decoding alone.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "no dummy audio device: %s\n", SDL_GetError());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<Kind>(data[0] % kNames.size());
    const QByteArray bytes = fuzz::view(data + 1, size - 1).toByteArray();
    AssetLibrary assets;
    if (kind == Kind::Recording) {
        assets.addData(SoundPlayer::assetName(Sound::Shot), bytes);
        SoundPlayer player(assets);
        player.play(Sound::Shot, 1);
        player.stopAll();
        return 0;
    }
    const SwfItem item{QString::fromLatin1(kNames[size_t(kind)]), bytes};
    if (const auto error = addGameItem(item, assets)) {
        fuzz::require(error->contains(item.name), "a failure names the item", *error);
    } else if (kind != Kind::Font) {
        fuzz::require(!assets.image(item.name).isNull(), "a picture that decodes is not empty");
    }
    QFontDatabase::removeAllApplicationFonts();
    return 0;
}
