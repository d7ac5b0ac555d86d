#pragma once
// The clockwork every tween shares: delay, loops, easing, callbacks and the playhead.
// Kinds of tween (properties, paths, sequences) say only how to read their start and how to
// show a moment of their timeline.
#include <any>
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace engine::tween::detail {

// Slack for float frame times adding up: 18 frames of 1/60 s finish a 0.3 s tween.
inline constexpr double kTimeSlack = 1e-6;

class TweenCore {
public:
    explicit TweenCore(const char* kind, float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    const char* kind() const { return kind_; }

    // Settings, fixed before the first update.
    float delay = 0.f;
    float duration = 0.f;  // one round
    int loops = 1;         // -1: endless
    LoopType loopType = LoopType::Restart;
    tween::Ease ease;
    float overshoot = kDefaultOvershoot;
    UpdateType updateType = UpdateType::Frame;
    bool autoKill = true;
    ObjectId target;  // when set, the tween dies with this object

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    std::uint32_t slot = 0;       // set by the registry
    TweenCore* parent = nullptr;  // the sequence holding this tween
    bool playing = true;
    bool killed = false;
    bool lost = false;  // inside a sequence, its target died mid-step: skipped until the sequence dies

    bool startupDone() const { return startupDone_; }
    bool hasPlayed() const { return playedOnce_; }
    bool complete() const { return complete_; }
    double elapsed() const { return elapsed_; }
    bool infinite() const { return loops < 0 && duration > 0.f; }
    double FullDuration() const;  // every round, without the delay; infinity when endless
    int CompletedLoops() const;
    bool TargetAlive() const;
    // This tween's target and those of every tween inside it.
    virtual bool TargetsAlive() const { return TargetAlive(); }
    // True when this tween, or one inside it, is bound to the object.
    virtual bool BoundTo(ObjectId object) const { return target && target == object; }
    virtual void ForEachChild(const std::function<void(TweenCore&)>&) {}

    // A top-level tween moves on by dt seconds: first its delay, then its playhead.
    void Advance(double dt);
    // Puts the playhead at `to` (0 to FullDuration) and shows that moment. Silent moves call no callback.
    void Goto(double to, bool silent);
    // Back to the very beginning, showing the start values (when they were read) without callbacks.
    void Rewind();
    // Rewinds and plays again, delay included; start values stay as first read.
    void Restart();
    // Jumps to the end of the last round (not for endless tweens), with the usual callbacks.
    void JumpToEnd();
    // Inside a sequence the delay becomes part of the tween's place on the timeline.
    void DropDelay() { delayElapsed_ = delay; }

    // Options some kinds accept; false means "not for this kind".
    virtual bool SetRelative(bool) { return false; }
    virtual bool SetFrom(const std::any* /*value, or null: from the end value*/) { return false; }
    virtual bool SetRotateMode(RotateMode) { return false; }
    virtual bool SetLookAtPath(float /*lookAhead*/) { return false; }
    virtual bool SetClosedPath(bool) { return false; }
    virtual bool SetPathResolution(int) { return false; }

    // Runs a callback; an exception in it is logged as one line and the tween goes on.
    void Fire(std::function<void()>& callback, const char* name);

protected:
    // Reads the start values from the target. False when the target is gone.
    virtual bool Startup() = 0;
    // Shows the moment `to`, coming from `from` (callbacks inside, such as a sequence's, may fire
    // unless silent). `fromStart` marks the first move after a start or restart.
    virtual void Apply(double from, double to, bool fromStart, bool silent) = 0;
    virtual void RewindValues() = 0;

    // The round a moment falls in and how far into it (0..1), before easing.
    void RoundAt(double at, int& round, double& fraction) const;
    // Eased progress for that moment, reversed on the way back of a yoyo.
    float EasedAt(double at, int& round) const;
    bool Backwards(int round) const { return loopType == LoopType::Yoyo && (round % 2) == 1; }

private:
    int StepsDone(double at) const;

    const char* kind_;
    bool startupDone_ = false;
    bool playedOnce_ = false;
    bool complete_ = false;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
};

}  // namespace engine::tween::detail
