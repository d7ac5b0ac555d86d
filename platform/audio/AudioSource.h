#pragma once
// A component that plays one clip: once or looped, at a volume, now or after a delay.
//
// Playback runs on the game clock, so a headless run hears nothing yet behaves exactly like a
// run with a sound card: a one-shot of a 0.5 s clip started at game time t is playing until the
// first frame whose time is at or past t + 0.5. Sources advance at the start of every frame,
// before the Update hooks, so Update sees the state as of this frame's time. When a device is
// open (see Audio.h), each playing source also sounds on a mixer channel of its own; a delayed
// one reaches it in the frame its delay ends.
//
// isPlaying is true from Play or PlayDelayed until the clip ends or Stop, the delay included
// (as the usual engines report it), and false while paused; isSounding leaves out the delay.
// Disabling the source or destroying its object stops it.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerDevice.h"
#include "platform/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const ClipPtr& clip() const { return clip_; }
    // Setting a different clip stops the source.
    void SetClip(ClipPtr clip);
    bool loop() const { return loop_; }
    // Takes effect on the game clock at once; a sounding mixer channel keeps the mode it was
    // started with until the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts from the beginning (restarting when already playing). Without a clip, or on a
    // disabled source, logs one line and stays stopped.
    void Play();
    // Play after `seconds` of game time; zero or less plays at once.
    void PlayDelayed(float seconds);
    void Stop();
    // Freezes playback (the delay too) until UnPause; does nothing when stopped.
    void Pause();
    void UnPause();

    bool isPlaying() const { return state_ != State::Stopped && !paused_; }
    bool isSounding() const { return state_ == State::Playing && !paused_; }
    bool isPaused() const { return paused_; }
    // Playback position in seconds: 0 while stopped or waiting out a delay; a loop wraps.
    float time() const { return static_cast<float>(position_); }
    // The mixer channel this source sounds on, or -1 (silent backend, delay, stopped).
    int mixerChannel() const;
    // Game time left before a delayed start.
    float delayRemaining() const { return state_ == State::Waiting ? static_cast<float>(delayLeft_) : 0.f; }

    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AudioSource"; }

private:
    friend class AudioPlayback;
    enum class State { Stopped, Waiting, Playing };

    // Moves playback on to game time `now`; false once stopped.
    bool Advance(double now);
    void Begin(double delaySeconds);
    void StartSounding();
    // Takes a channel on a device opened after Play, when looping.
    void JoinDevice();
    void Finish();
    float MixVolume() const { return mute_ ? 0.f : volume_; }

    ClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool mute_ = false;

    State state_ = State::Stopped;
    bool paused_ = false;
    double delayLeft_ = 0;
    double position_ = 0;
    double lastAdvance_ = 0;
    Voice voice_;
};

}  // namespace engine
