#pragma once
// SDL2 and SDL2_mixer, loaded when sound first starts instead of with the program. Linked in, they
// and the ~30 libraries they bring (decoders and synthesizers the game never uses) would be mapped,
// linked and initialised before the gate could show, and every symbol the program looks up would
// search past them. Loaded here, that happens on the sound's worker thread while the gate paints.
//
// The headers are SDL's own, so every function keeps its declared type.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace valdorn {

struct SdlAudioLibrary {
    decltype(&SDL_SetHintWithPriority) setHintWithPriority;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_WasInit) wasInit;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_TLSCleanup) tlsCleanup;
    decltype(&SDL_NewAudioStream) newAudioStream;
    decltype(&SDL_AudioStreamPut) audioStreamPut;
    decltype(&SDL_AudioStreamGet) audioStreamGet;
    decltype(&SDL_AudioStreamAvailable) audioStreamAvailable;
    decltype(&SDL_FreeAudioStream) freeAudioStream;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_HookMusic) hookMusic;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_Quit) mixQuit;
};

// The libraries' functions, loaded by the first call (from any thread; later calls only read), or
// null when they cannot be loaded or lack one of them: the game then runs silent, like a machine
// without an audio device.
const SdlAudioLibrary* sdlAudioLibrary();

}  // namespace valdorn
