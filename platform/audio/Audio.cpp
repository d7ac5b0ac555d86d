/*
 * Opens the sound device either at once or on a worker thread, and answers queries about it from
 * MixerDevice. A background open leaves its outcome in a future; a handler in the Input phase
 * polls that and finishes the job on the game thread. A valid future means an open is pending, so
 * Open and Close finish it before doing their own work.
 */
#include "platform/audio/Audio.h"

#include <chrono>
#include <future>
#include <utility>

#include "platform/audio/AudioPlayback.h"
#include "platform/audio/MixerDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace engine {

namespace {

// An open running on a worker thread, finished on the game thread.
struct Opening {
    std::future<std::string> card;  // empty once the card is open, else why not
    AudioBackend wanted = AudioBackend::Auto;
    std::function<void()> done;
    bool hooked = false;
};

Opening& O()
{
    static Opening opening;
    return opening;
}

AudioBackend Report(const std::string& error, AudioBackend wanted)
{
    // An empty error means success throughout this file. Failure is a warning only when a device
    // was explicitly wanted; under Auto, running silent is an accepted outcome.
    if (error.empty()) {
        Log::Info("Audio: sound device open (" + MixerDevice::description() + ")");
        return AudioBackend::Device;
    }
    const std::string line = "Audio: no sound device (" + error + "); the game runs silent";
    if (wanted == AudioBackend::Device) Log::Warning(line);
    else Log::Info(line);
    return AudioBackend::Silent;
}

// Takes the worker's result: the device becomes the game's, and looping sources join in.
void Finish()
{
    auto& o = O();
    // Blocks until the worker is done, which Open and Close rely on, and leaves the future
    // invalid, so the same open can't be finished twice.
    const std::string error = o.card.get();
    if (error.empty()) {
        MixerDevice::Adopt();
        AudioPlayback::JoinDevice();
    }
    Report(error, o.wanted);
    // The callback is taken out of the shared state before it runs, so it can start another
    // background open without its new callback being wiped.
    if (auto done = std::exchange(o.done, nullptr)) done();
}

void PollOpening()
{
    auto& card = O().card;
    // The zero wait only asks for the state and never stalls the frame; valid comes first because
    // waiting on an empty future is undefined.
    if (card.valid() && card.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
}

}  // namespace

AudioBackend Audio::Open(AudioBackend wanted)
{
    AudioPlayback::Hook();
    if (O().card.valid()) Finish();
    if (wanted == AudioBackend::Silent) {
        Close();
        return AudioBackend::Silent;
    }
    if (MixerDevice::isOpen()) return AudioBackend::Device;
    std::string error;
    // A failure without a reason gets a text, or the empty string would read as success below.
    if (!MixerDevice::OpenCard(error) && error.empty()) error = "unknown error";
    if (error.empty()) MixerDevice::Adopt();
    return Report(error, wanted);
}

void Audio::OpenInBackground(AudioBackend wanted, std::function<void()> done)
{
    AudioPlayback::Hook();
    auto& o = O();
    // In these cases no worker starts, and done runs before this call returns.
    if (o.card.valid() || MixerDevice::isOpen() || wanted == AudioBackend::Silent) {
        if (wanted == AudioBackend::Silent) Close();
        if (done) done();
        return;
    }
    // The handler stays registered between opens, so a second registration would only poll twice.
    if (!o.hooked) {
        o.hooked = true;
        Engine::Get().AddPhaseHandler(FramePhase::Input, &PollOpening);
    }
    o.wanted = wanted;
    o.done = std::move(done);
    // The async policy matters: a deferred task would never report ready to the zero wait in
    // PollOpening. The worker touches none of the shared fields, so they need no lock.
    o.card = std::async(std::launch::async, [] {
        std::string error;
        if (!MixerDevice::OpenCard(error) && error.empty()) error = "unknown error";
        return error;
    });
}

bool Audio::opening() { return O().card.valid(); }

void Audio::Close()
{
    // An open still under way finishes first, so the card it opens is given back too.
    if (O().card.valid()) Finish();
    MixerDevice::Close();
}

// Never returns Auto, which is only a request.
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
