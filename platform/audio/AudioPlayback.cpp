/*
 * Drives the playing sources from the engine's frame. Track lists a source, Advance moves the
 * listed ones to the frame's time and drops those that have ended or been destroyed, and OnReset
 * silences them and empties the list.
 */
#include "platform/audio/AudioPlayback.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/MixerDevice.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace engine {
namespace {

struct Playback {
    bool hooked = false;
    std::vector<Ref<AudioSource>> sources;
};

Playback& P()
{
    static Playback playback;
    return playback;
}

}  // namespace

void AudioPlayback::Track(AudioSource& source)
{
    Hook();
    auto& sources = P().sources;
    const Ref<AudioSource> ref(&source);
    // A restarted source may still be listed, and a second entry would only advance it twice.
    if (std::find(sources.begin(), sources.end(), ref) == sources.end()) sources.push_back(ref);
}

void AudioPlayback::Hook()
{
    auto& p = P();
    if (p.hooked) return;
    p.hooked = true;
    Engine::Get().AddPhaseHandler(FramePhase::Input, &AudioPlayback::Advance);
    Engine::Get().AddResetHandler(&AudioPlayback::OnReset);
}

int AudioPlayback::trackedCount() { return static_cast<int>(P().sources.size()); }

void AudioPlayback::Advance()
{
    const double now = Time::time();
    // The list must not change during this walk; AudioSource::Advance never calls Track, so it
    // does not.
    std::erase_if(P().sources, [now](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.get();
        return !source || !source->Advance(now);
    });
}

void AudioPlayback::JoinDevice()
{
    for (auto& ref : P().sources)
        if (AudioSource* source = ref.get()) source->JoinDevice();
}

void AudioPlayback::OnReset()
{
    auto& p = P();
    for (auto& ref : p.sources)
        if (AudioSource* source = ref.get()) source->Stop();
    p.sources.clear();
    // Stopping the sources misses tails that Finish released, as no voice holds those any more;
    // this cuts them too.
    MixerDevice::HaltAll();
    AudioListener::Reset();
}

}  // namespace engine
