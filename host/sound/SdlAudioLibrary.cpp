/*
 * Turns two shared libraries into one table of function pointers that is handed out complete or
 * not at all, so callers test the table once and no single pointer. The first request loads SDL,
 * then the mixer, then looks up each symbol. The outcome is kept, failure included: a failed load
 * is not tried again during the run.
 */
#include "host/sound/SdlAudioLibrary.h"

#include <QLibrary>
#include <cstdio>
#include <optional>

namespace valdorn {
namespace {

// The installed names, as the platform's loader spells them from QLibrary's name and version.
#if defined(Q_OS_WIN)
constexpr const char* kSdlName = "SDL2";
constexpr const char* kMixerName = "SDL2_mixer";
constexpr int kVersion = -1;
#else
constexpr const char* kSdlName = "SDL2-2.0";
constexpr const char* kMixerName = "SDL2_mixer-2.0";
// QLibrary appends this number to the file name: on Linux 0 makes `libSDL2-2.0.so.0`, while a
// negative number adds none.
constexpr int kVersion = 0;
#endif

// The cast takes its type from the field passed in, so a symbol paired with the wrong field still
// compiles.
template <typename Function>
bool resolve(QLibrary& library, const char* symbol, Function& into) {
    into = reinterpret_cast<Function>(library.resolve(symbol));
    return into != nullptr;
}

std::optional<SdlAudioLibrary> load() {
    // Never unloaded, not even by Qt's clean-up at exit: SDL's threads and atexit handlers outlive any
    // owner, and what the libraries still hold at exit must stay where it can be found.
    static QLibrary sdl(QString::fromLatin1(kSdlName), kVersion);
    static QLibrary mixer(QString::fromLatin1(kMixerName), kVersion);
    // Hints count only when set before load().
    sdl.setLoadHints(QLibrary::PreventUnloadHint);
    mixer.setLoadHints(QLibrary::PreventUnloadHint);
    // The mixer is not tried when SDL fails, so isLoaded() tells whose error to print.
    if (!sdl.load() || !mixer.load()) {
        std::fprintf(stderr, "valdorn5: no sound: %s\n",
                     qPrintable(sdl.isLoaded() ? mixer.errorString() : sdl.errorString()));
        return std::nullopt;
    }
    SdlAudioLibrary f{};
    // A field added to the table needs its line here, or it stays null unnoticed.
    const bool complete =
        resolve(sdl, "SDL_SetHintWithPriority", f.setHintWithPriority) &&
        resolve(sdl, "SDL_InitSubSystem", f.initSubSystem) &&
        resolve(sdl, "SDL_QuitSubSystem", f.quitSubSystem) && resolve(sdl, "SDL_WasInit", f.wasInit) &&
        resolve(sdl, "SDL_Quit", f.quit) && resolve(sdl, "SDL_TLSCleanup", f.tlsCleanup) &&
        resolve(sdl, "SDL_NewAudioStream", f.newAudioStream) &&
        resolve(sdl, "SDL_AudioStreamPut", f.audioStreamPut) &&
        resolve(sdl, "SDL_AudioStreamGet", f.audioStreamGet) &&
        resolve(sdl, "SDL_AudioStreamAvailable", f.audioStreamAvailable) &&
        resolve(sdl, "SDL_FreeAudioStream", f.freeAudioStream) &&
        resolve(mixer, "Mix_OpenAudio", f.openAudio) && resolve(mixer, "Mix_QuerySpec", f.querySpec) &&
        resolve(mixer, "Mix_CloseAudio", f.closeAudio) && resolve(mixer, "Mix_HookMusic", f.hookMusic) &&
        resolve(mixer, "Mix_HaltChannel", f.haltChannel) && resolve(mixer, "Mix_HaltMusic", f.haltMusic) &&
        resolve(mixer, "Mix_Quit", f.mixQuit);
    if (!complete) {
        std::fprintf(stderr, "valdorn5: no sound: SDL2 or SDL2_mixer is too old\n");
        return std::nullopt;
    }
    return f;
}

}  // namespace

const SdlAudioLibrary* sdlAudioLibrary() {
    // Threads making the first call together wait for a single load().
    static const std::optional<SdlAudioLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace valdorn
