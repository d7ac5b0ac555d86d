#pragma once
// The sound output. Until Open succeeds with a device the game is silent: sources still play on
// the game clock, nothing reaches a speaker. Headless runs and tests use Silent, or a real
// device on SDL's "dummy" driver (SDL_AUDIODRIVER=dummy).
//
// Open never fails the game: when no device can be opened, one log line says why and the game
// goes on silent. An engine reset stops every sound; Close gives the device back.
#include <functional>
#include <string>

namespace engine {

enum class AudioBackend {
    Auto,    // the sound card when there is one, silent otherwise (an info line)
    Device,  // the sound card; silent with a warning line when it cannot be opened
    Silent,  // no device at all
};

class Audio {
public:
    // Returns the backend in use afterwards: Device or Silent.
    static AudioBackend Open(AudioBackend wanted = AudioBackend::Auto);
    // Opens on a worker thread, so a slow sound system (about 100 ms of waiting on a machine
    // without a sound card) holds up no frame. The game stays silent until the first frame after
    // the card is ready; then looping sources already playing join in from their start (a
    // one-shot begun before stays silent). `done` is called on the game thread once it is over,
    // either way. Open, Close and the frames finish it; the game thread never waits otherwise.
    static void OpenInBackground(AudioBackend wanted, std::function<void()> done = {});
    static bool opening();
    static void Close();

    static AudioBackend backend();
    static bool hasDevice() { return backend() == AudioBackend::Device; }
    // "driver pulseaudio, 44100 Hz, 2 channels", or "no device".
    static std::string deviceDescription();

    // Mixer channels allocated, and those playing or paused right now (0 without a device).
    static int channelCount();
    static int soundingChannels();
    // What the mixer is set to, for diagnostics and tests (0 / false without a device): a
    // channel's volume (AudioSource::mixerChannel names a source's), whether it is paused, and
    // the master volume that carries the listener's.
    static float channelVolume(int channel);
    static bool channelPaused(int channel);
    static float masterVolume();
};

const char* ToString(AudioBackend backend);

}  // namespace engine
