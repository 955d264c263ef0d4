/*
 * Opens the SDL2_mixer shared library at run time and fills a table with its functions. The work
 * happens once, in the initializer of a function-local static, which C++ runs a single time even
 * if several threads arrive together; later calls return the stored outcome.
 */
#include "platform/audio/mixer_library.h"

#include <SDL.h>

namespace pw::audio {

namespace {

template <class F>
bool resolve(void* lib, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    if (!out) error = std::string("SDL_mixer lacks ") + name;
    return out != nullptr;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
    static MixerLibrary api;
    static std::string failure;
    // api and failure are declared above so that they exist before this lambda fills them. The &&
    // chain stops at the first missing function, so failure names that one.
    static const bool loaded = [] {
        void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) {
            failure = SDL_GetError();
            return false;
        }
        // Kept open for the life of the process.
        return resolve(lib, "Mix_OpenAudio", api.OpenAudio, failure) &&
               resolve(lib, "Mix_CloseAudio", api.CloseAudio, failure) &&
               resolve(lib, "Mix_AllocateChannels", api.AllocateChannels, failure) &&
               resolve(lib, "Mix_LoadWAV_RW", api.LoadWAV_RW, failure) &&
               resolve(lib, "Mix_FreeChunk", api.FreeChunk, failure) &&
               resolve(lib, "Mix_PlayChannelTimed", api.PlayChannelTimed, failure) &&
               resolve(lib, "Mix_HaltChannel", api.HaltChannel, failure) &&
               resolve(lib, "Mix_Volume", api.Volume, failure) &&
               resolve(lib, "Mix_Pause", api.Pause, failure) &&
               resolve(lib, "Mix_Resume", api.Resume, failure) &&
               resolve(lib, "Mix_Playing", api.Playing, failure);
    }();
    // A failed load is not tried again: later callers get the same reason.
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &api;
}

}  // namespace pw::audio
