#include "platform/audio/Audio.h"

#include "platform/audio/AudioPlayback.h"
#include "platform/audio/MixerDevice.h"
#include "platform/core/Log.h"

namespace engine {

AudioBackend Audio::Open(AudioBackend wanted)
{
    AudioPlayback::Hook();
    if (wanted == AudioBackend::Silent) {
        Close();
        return AudioBackend::Silent;
    }
    if (MixerDevice::isOpen()) return AudioBackend::Device;
    std::string error;
    if (MixerDevice::Open(error)) {
        Log::Info("Audio: sound device open (" + MixerDevice::description() + ")");
        return AudioBackend::Device;
    }
    const std::string line = "Audio: no sound device (" + error + "); the game runs silent";
    if (wanted == AudioBackend::Device) Log::Warning(line);
    else Log::Info(line);
    return AudioBackend::Silent;
}

void Audio::Close() { MixerDevice::Close(); }

AudioBackend Audio::backend() { return MixerDevice::isOpen() ? AudioBackend::Device : AudioBackend::Silent; }

std::string Audio::deviceDescription() { return MixerDevice::description(); }

int Audio::channelCount() { return MixerDevice::channelCount(); }

int Audio::soundingChannels() { return MixerDevice::isOpen() ? MixerDevice::soundingChannels() : 0; }

float Audio::channelVolume(int channel) { return MixerDevice::channelVolume(channel); }

bool Audio::channelPaused(int channel) { return MixerDevice::channelPaused(channel); }

float Audio::masterVolume() { return MixerDevice::masterVolume(); }

const char* ToString(AudioBackend backend)
{
    switch (backend) {
    case AudioBackend::Auto: return "Auto";
    case AudioBackend::Device: return "Device";
    case AudioBackend::Silent: return "Silent";
    }
    return "?";
}

}  // namespace engine
