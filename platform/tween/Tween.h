#pragma once
// Handles to tweens, and the options and controls they share.
//
// A handle is a small value (slot and generation). Keep it in a field as long as you like: once
// its tween has ended or been killed, IsActive() is false and every control call does nothing.
//
// When a tween reads its start value: at its first update after its delay has run out, just
// before it shows its first value. A tween made in a component's Update therefore starts from
// whatever the target holds when the frame reaches FramePhase::Tweens (FixedTweens for
// physics-step tweens); a change made to the target right after creating the tween becomes its
// start. Inside a sequence a tween reads its start when the playhead reaches it. From() is the
// exception: it reads the target and shows the "from" value at once.
//
// Options are set right after creation, before the first update; timing options (delay, loops,
// update type) are refused for a tween already inside a sequence.
#include <any>
#include <functional>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace engine {
class Transform;
}

namespace engine::tween {

namespace detail {
class TweenCore;
}

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }

    // Options; each returns the handle so they read as one sentence.
    Self& Ease(tween::Ease ease);
    Self& Ease(tween::Ease ease, float overshoot);  // overshoot: how far the Back curves swing
    Self& Delay(float seconds);
    Self& Loops(int count, LoopType type = LoopType::Restart);  // count -1: endless
    Self& UpdateOn(UpdateType type);
    // Binds the tween to an object: it dies silently (no callbacks) when the object is destroyed.
    Self& Link(const Object& target);
    Self& Link(const Transform& target);
    Self& Link(ObjectId target);
    // false keeps a finished tween alive (paused at its end) so it can be restarted.
    Self& AutoKill(bool value);

    Self& OnStart(std::function<void()> callback);         // first update after the delay
    Self& OnUpdate(std::function<void()> callback);        // after every advance
    Self& OnStepComplete(std::function<void()> callback);  // every finished round
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);  // when killed or finished, not when its target dies

    // Controls.
    // Stops the tween where it is; complete = true first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // From the beginning again, delay included, with the start values first read.
    void Restart() const;
    // Jumps to the end (endless tweens excepted) and fires OnComplete.
    void Complete() const;

    bool IsActive() const;
    bool IsPlaying() const;

    // Awaited in a routine: the routine goes on once the tween has ended (finished, killed, or
    // gone with its target), from the frame after.
    struct EndAwaiter {
        TweenId id;
        bool await_ready() const { return !Self(id).IsActive(); }
        void await_suspend(std::coroutine_handle<> h) const
        {
            WaitWhile([tween = id] { return Self(tween).IsActive(); }).await_suspend(h);
        }
        void await_resume() const noexcept {}
    };
    EndAwaiter operator co_await() const { return {id_}; }
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;   // seconds played, delay excluded
    float Duration(bool includeLoops = true) const;  // infinity for endless loops
    int CompletedLoops() const;

protected:
    detail::TweenCore* Core() const;
    // The core when a timing option may still change, else null (after logging why).
    detail::TweenCore* Configurable(const char* option) const;
    Self& self() { return static_cast<Self&>(*this); }

private:
    TweenId id_;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;

    // The ease of every new tween that is not given one (sequences stay linear).
    static inline tween::Ease defaultEase = tween::Ease::OutQuad;

    // The end value is an offset from the start value.
    Tween& Relative(bool value = true);
    // Plays from the given value (or from the end value) to the target's present value,
    // which is read, and the from value shown, at this call. Call Relative() first if needed.
    Tween& From();
    Tween& From(float value) { return FromValue(std::any(value)); }
    Tween& From(int value) { return FromValue(std::any(value)); }
    Tween& From(const Vec2& value) { return FromValue(std::any(value)); }
    Tween& From(const Vec3& value) { return FromValue(std::any(value)); }
    Tween& From(const Vec4& value) { return FromValue(std::any(value)); }
    Tween& From(const Quat& value) { return FromValue(std::any(value)); }

    // Rotations to Euler angles.
    Tween& ShortestWay() { return Mode(RotateMode::Fast); }
    Tween& Mode(RotateMode mode);

    // Paths.
    Tween& LookAtPath(float lookAhead = 0.01f);  // face the point lookAhead of the path ahead
    Tween& Closed(bool value = true);            // back to the start at the end
    Tween& Resolution(int samplesPerSegment);    // how finely a curve is measured (10)

private:
    Tween& FromValue(const std::any& value);
};

// Kills every tween bound to the object (sequences holding one included); returns how many.
int KillAll(const Object& target, bool complete = false);
int KillAll(const Transform& target, bool complete = false);
int KillAll(ObjectId target, bool complete = false);
// Kills every tween there is (with OnKill).
int KillAll();
// Live top-level tweens (sequences count once).
int ActiveCount();

}  // namespace engine::tween
