/*
 * Runs a source as a small state machine on the game clock, with the mixer following along. Begin
 * sets Waiting or Playing and lists the source with AudioPlayback, whose per-frame Advance counts
 * down the delay, starts the channel and finds the end. The clock alone decides the state, so a
 * failed or absent voice changes nothing but what is heard.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioPlayback.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Frame times are float sums of float frame lengths; a clip that ends within this of a frame's
// time ends in it, so 30 frames of 1/60 s play exactly a 0.5 s clip.
constexpr double kTolerance = 1e-5;

}  // namespace

AudioSource::~AudioSource() { MixerDevice::Halt(voice_); }

void AudioSource::SetClip(ClipPtr clip)
{
    if (clip == clip_) return;
    // Stop comes before the swap, because Advance uses clip_ unchecked while the source is not
    // stopped.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    if (!std::isfinite(volume)) {
        Log::Warning("AudioSource on \"" + name() + "\": volume must be a number, keeping " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.f, 1.f);
    MixerDevice::SetVolume(voice_, MixVolume());
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    MixerDevice::SetVolume(voice_, MixVolume());
}

void AudioSource::Play() { Begin(0); }

void AudioSource::PlayDelayed(float seconds) { Begin(std::isfinite(seconds) && seconds > 0 ? seconds : 0); }

void AudioSource::Begin(double delaySeconds)
{
    if (!clip_) {
        Log::Warning("AudioSource on \"" + name() + "\": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + name() + "\": cannot play a disabled source");
        return;
    }
    MixerDevice::Halt(voice_);
    paused_ = false;
    position_ = 0;
    // Time counts from this frame, so the next Advance adds only what has passed since Play.
    lastAdvance_ = Time::time();
    delayLeft_ = delaySeconds;
    state_ = delaySeconds > 0 ? State::Waiting : State::Playing;
    if (state_ == State::Playing) StartSounding();
    AudioPlayback::Track(*this);
}

void AudioSource::StartSounding() { voice_ = MixerDevice::Start(clip_, loop_, MixVolume()); }

void AudioSource::JoinDevice()
{
    // Waiting sources are left out because Advance starts their channel when the delay ends; a
    // held voice means the source already sounds.
    if (state_ != State::Playing || !loop_ || MixerDevice::Holds(voice_)) return;
    StartSounding();
    if (paused_) MixerDevice::Pause(voice_);
}

void AudioSource::Stop()
{
    state_ = State::Stopped;
    paused_ = false;
    position_ = 0;
    delayLeft_ = 0;
    MixerDevice::Halt(voice_);
}

void AudioSource::Finish()
{
    state_ = State::Stopped;
    position_ = 0;
    // The mixer may be a few milliseconds behind the game clock: let the tail play out.
    MixerDevice::Release(voice_);
}

void AudioSource::Pause()
{
    if (state_ == State::Stopped || paused_) return;
    // Brings the position up to now first. This can also end a delay and start a channel, so the
    // mixer is paused only afterwards.
    if (!Advance(Time::time())) return;  // it ended before the pause
    paused_ = true;
    MixerDevice::Pause(voice_);
}

void AudioSource::UnPause()
{
    if (!paused_) return;
    paused_ = false;
    lastAdvance_ = Time::time();  // the paused time does not count
    MixerDevice::Resume(voice_);
}

bool AudioSource::Advance(double now)
{
    // Measured from the last call, so a second call at the same time adds nothing.
    double elapsed = std::max(0.0, now - lastAdvance_);
    lastAdvance_ = now;
    if (state_ == State::Stopped) return false;
    if (paused_) return true;
    if (state_ == State::Waiting) {
        if (elapsed + kTolerance < delayLeft_) {
            delayLeft_ -= elapsed;
            return true;
        }
        // What is left of the frame after the delay counts as playing time: with 0.010 s of delay
        // left and 0.016 s elapsed, the position becomes 0.006 s.
        elapsed = std::max(0.0, elapsed - delayLeft_);
        delayLeft_ = 0;
        state_ = State::Playing;
        StartSounding();
    }
    position_ += elapsed;
    const double length = clip_->lengthSeconds();
    if (loop_) {
        // A 0.5 s loop at position 1.2 wraps to 0.2. The length test keeps an empty clip away from
        // fmod by zero.
        if (length > 0 && position_ >= length) position_ = std::fmod(position_, length);
        return true;
    }
    if (position_ + kTolerance >= length) {
        Finish();
        return false;
    }
    return true;
}

int AudioSource::mixerChannel() const { return MixerDevice::Holds(voice_) ? voice_.channel : -1; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
