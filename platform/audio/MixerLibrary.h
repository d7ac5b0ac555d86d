#pragma once
// SDL_mixer, loaded when a sound card is first opened rather than linked: a headless or silent
// run never maps it, nor the codec and synthesiser libraries it brings along.
#include <SDL_mixer.h>

#include <string>

namespace engine::mixer {

struct Library {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Paused) Paused;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_MasterVolume) MasterVolume;
};

// Loads it on the first call, from any thread, and keeps it; none, with `error` saying why,
// when the library or one of its functions is missing.
const Library* Load(std::string& error);
// The library Load gave; only once it has.
const Library& Get();

}  // namespace engine::mixer
