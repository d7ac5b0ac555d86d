/*
 * Opens the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * The first call of Load or Get triggers the loading, and later calls share that one result, good
 * or bad. An error text that is not empty marks the whole table as unusable.
 */
#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace engine::mixer {
namespace {

constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    // The braces make every pointer null until Find fills it in.
    Library library{};
    std::string error;  // empty when loaded
};

template <class Function>
bool Find(void* handle, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    // Keeps the first missing name only; later lookups still run but leave the text alone.
    if (!function && error.empty()) error = std::string(kFile) + " has no " + name;
    return function != nullptr;
}

Loaded LoadOnce()
{
    Loaded loaded;
    // Kept for the rest of the process: the device may be opened and closed many times.
    void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which a std::string must not be built from.
        const char* why = dlerror();
        loaded.error = why ? why : std::string("cannot load ") + kFile;
        return loaded;
    }
    Library& l = loaded.library;
    std::string& e = loaded.error;
    Find(handle, "Mix_OpenAudio", l.OpenAudio, e);
    Find(handle, "Mix_CloseAudio", l.CloseAudio, e);
    Find(handle, "Mix_QuerySpec", l.QuerySpec, e);
    Find(handle, "Mix_AllocateChannels", l.AllocateChannels, e);
    Find(handle, "Mix_LoadWAV_RW", l.LoadWAV_RW, e);
    Find(handle, "Mix_FreeChunk", l.FreeChunk, e);
    Find(handle, "Mix_PlayChannelTimed", l.PlayChannelTimed, e);
    Find(handle, "Mix_HaltChannel", l.HaltChannel, e);
    Find(handle, "Mix_Playing", l.Playing, e);
    Find(handle, "Mix_Pause", l.Pause, e);
    Find(handle, "Mix_Resume", l.Resume, e);
    Find(handle, "Mix_Paused", l.Paused, e);
    Find(handle, "Mix_Volume", l.Volume, e);
    Find(handle, "Mix_MasterVolume", l.MasterVolume, e);
    return loaded;
}

const Loaded& TheLibrary()
{
    static const Loaded loaded = LoadOnce();  // once, whichever thread asks first
    return loaded;
}

}  // namespace

const Library* Load(std::string& error)
{
    const Loaded& loaded = TheLibrary();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

// Does not look at the error, so after a failed load the pointers here may be null.
const Library& Get() { return TheLibrary().library; }

}  // namespace engine::mixer
