#pragma once
// The frame's side of audio: the list of sources that are playing, advanced to the frame's game
// time once per frame in the input phase (before the Update hooks). Hooks itself into the
// engine the first time it is needed; an engine reset stops every sound.
#include "platform/audio/AudioSource.h"

namespace engine {

class AudioPlayback {
public:
    // Advances the source every frame until it stops or is destroyed.
    static void Track(AudioSource& source);
    // Registers the frame and reset handlers once.
    static void Hook();
    static int trackedCount();
    // A device was opened while sources played: looping ones take a channel, from their start.
    static void JoinDevice();

private:
    static void Advance();
    static void OnReset();
};

}  // namespace engine
