#pragma once
// What the player hears of everything: a master volume and a master mute, applied on the mixer
// on top of every source's own volume. An engine reset brings both back to full and unmuted.
namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1; a value that is not a number logs one line and changes nothing.
    static void SetVolume(float volume);
    static bool mute();
    static void SetMute(bool mute);
    static void Reset();
};

}  // namespace engine
