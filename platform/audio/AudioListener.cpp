/*
 * Keeps the master volume and mute apart and sends their combined result to the mixer after each
 * accepted change. Setting 0.5 while muted still sends 0; unmuting then sends 0.5. MixerDevice
 * remembers the value while no device is open, so changes made before opening count.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/MixerDevice.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

struct Listener {
    float volume = 1.f;
    bool mute = false;
};

Listener& L()
{
    static Listener listener;
    return listener;
}

void Apply() { MixerDevice::SetMasterVolume(L().mute ? 0.f : L().volume); }

}  // namespace

float AudioListener::volume() { return L().volume; }

void AudioListener::SetVolume(float volume)
{
    if (!std::isfinite(volume)) {
        Log::Warning("AudioListener: volume must be a number, keeping " + std::to_string(L().volume));
        return;
    }
    L().volume = std::clamp(volume, 0.f, 1.f);
    Apply();
}

bool AudioListener::mute() { return L().mute; }

void AudioListener::SetMute(bool mute)
{
    L().mute = mute;
    Apply();
}

void AudioListener::Reset()
{
    L() = Listener{};
    Apply();
}

}  // namespace engine
