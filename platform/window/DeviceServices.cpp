/*
 * Connects the engine's device hooks to SDL for as long as this object lives: links open through
 * SDL, shared text goes to the clipboard, and haptic pulses play on the first device that supports
 * rumble. The constructor installs the hooks and the destructor removes them.
 */
#include "platform/window/DeviceServices.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Haptics.h"

namespace engine::window {

// `started` is kept apart from `haptic` because the subsystem can start without any usable device
// and must still be shut down.
struct DeviceServices::Rumble {
    SDL_Haptic* haptic = nullptr;
    bool started = false;
};

namespace {

constexpr Uint32 kPulseMilliseconds = 40;

}  // namespace

DeviceServices::DeviceServices() : rumble_(std::make_unique<Rumble>())
{
    Device::SetLinkOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Device: cannot open " + url + ": " + SDL_GetError());
        else Log::Info("Device: opened " + url);
    });
    Device::SetSharer([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Warning(std::string("Device: cannot share: ") + SDL_GetError());
            return ShareResult::Failed;
        }
        Log::Info("Device: shared text is on the clipboard");
        return ShareResult::Clipboard;
    });

    // Without haptics, links and sharing still work, as they are installed above.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    rumble_->started = true;
    int opened = -1;
    for (int i = 0; i < SDL_NumHaptics() && !rumble_->haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // A device is kept only if it opens, supports rumble and initialises; otherwise it is
        // closed and the search goes on.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            rumble_->haptic = haptic;
            opened = i;
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    if (!rumble_->haptic) return;
    const char* name = SDL_HapticName(opened);
    Log::Info(std::string("Haptics: pulses play on ") + (name ? name : "a rumble device"));
    SDL_Haptic* haptic = rumble_->haptic;
    // The player holds a copy of the raw handle, so it must be removed before the device is
    // closed.
    Haptics::SetPlayer([haptic](const HapticPulse& pulse) {
        SDL_HapticRumblePlay(haptic, std::clamp(pulse.amplitude, 0.f, 1.f), kPulseMilliseconds);
    });
}

DeviceServices::~DeviceServices()
{
    Device::SetLinkOpener(nullptr);
    Device::SetSharer(nullptr);
    if (rumble_->haptic) {
        Haptics::SetPlayer(nullptr);
        SDL_HapticClose(rumble_->haptic);
    }
    // Balances the successful SDL_InitSubSystem, after the device is closed.
    if (rumble_->started) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool DeviceServices::hasRumble() const { return rumble_->haptic != nullptr; }

}  // namespace engine::window
