#pragma once
// The sound card, through SDL_mixer: one mixer channel per sounding source. Used by Audio and
// AudioSource only; game code talks to those.
//
// A source holds its channel through a Voice, a channel number and a generation. Every
// operation checks the generation, so a voice whose channel was taken back (device closed,
// engine reset) simply does nothing.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

struct Voice {
    int channel = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return channel >= 0; }
};

class MixerDevice {
public:
    // Opens the default device (SDL_AUDIODRIVER picks the driver). On failure, `error` says why
    // and nothing stays open.
    static bool Open(std::string& error);
    // Open in two halves, for opening on another thread: OpenCard does the waiting on the sound
    // system (SDL's audio and SDL_mixer only, none of the state below); Adopt, on the game
    // thread, makes the opened card the device.
    static bool OpenCard(std::string& error);
    static void Adopt();
    static void Close();
    static bool isOpen();
    static std::string description();

    // Starts the clip on a free channel (allocating more when all are busy). An empty voice when
    // no device is open or SDL_mixer refuses the clip (logged once per clip).
    static Voice Start(const ClipPtr& clip, bool loop, float volume);
    // Silences the channel at once and empties the voice.
    static void Halt(Voice& voice);
    // Lets the channel finish what it is playing on its own and empties the voice; the channel
    // becomes free when it falls silent.
    static void Release(Voice& voice);
    static void SetVolume(const Voice& voice, float volume);
    static void Pause(const Voice& voice);
    static void Resume(const Voice& voice);
    static void HaltAll();

    static void SetMasterVolume(float volume);

    static int channelCount();
    // Channels playing or paused, whether held by a source or finishing after a release.
    static int soundingChannels();
    // True while the voice still holds its channel.
    static bool Holds(const Voice& voice);
    // What the mixer is set to, for diagnostics: 0..1, and false / 0 for a channel that does not exist.
    static float channelVolume(int channel);
    static bool channelPaused(int channel);
    static float masterVolume();
};

}  // namespace engine
