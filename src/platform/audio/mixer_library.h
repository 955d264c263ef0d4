#pragma once
// SDL_mixer, opened when a sound device is first wanted rather than linked:
// it brings dozens of codec libraries with it, which a headless run (null
// sound) should not pay for at start-up.
#include <SDL_mixer.h>

#include <string>

namespace pw::audio {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
};

// The library, loaded on the first call; null (with the reason) when it cannot be.
const MixerLibrary* mixerLibrary(std::string& error);

}  // namespace pw::audio
