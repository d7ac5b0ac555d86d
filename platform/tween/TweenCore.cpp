/*
 * Moves a tween's playhead through its delay and rounds, and turns each new position into an Apply
 * call plus the callbacks that are due. Advance is the per-frame entry for top-level tweens: it
 * spends the delay and hands the rest to Goto, which runs Startup once, clamps, applies and then
 * notifies. The position and its flags change together before callbacks run, so a callback sees
 * the new moment. A callback may kill the tween, so killed is tested again before going on.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Guard.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRegistry.h"

namespace engine::tween::detail {

TweenCore::TweenCore(const char* kind, float seconds) : duration(std::max(0.f, seconds)), ease(Tween::defaultEase), kind_(kind) {}

double TweenCore::FullDuration() const
{
    // Tested before loops, so zero duration with endless loops still counts as finite and can
    // complete.
    if (duration <= 0.f) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double{duration} * std::max(1, loops);
}

int TweenCore::CompletedLoops() const { return StepsDone(elapsed_); }

bool TweenCore::TargetAlive() const { return !target || ObjectRegistry::Resolve(target) != nullptr; }

int TweenCore::StepsDone(double at) const
{
    const int rounds = std::max(1, loops);
    if (duration <= 0.f) return playedOnce_ ? rounds : 0;
    if (complete_ && at >= FullDuration()) return rounds;
    // The slack absorbs rounding: with duration 0.5, a playhead at 0.9999995 counts as 2 finished
    // rounds, not 1.
    return static_cast<int>(std::floor((at + kTimeSlack) / duration));
}

void TweenCore::RoundAt(double at, int& round, double& fraction) const
{
    // The end belongs to the last round: duration 0.5 with 2 loops at 1.0 gives round 1, fraction
    // 1, not round 2, fraction 0.
    if (duration <= 0.f || (complete_ && at >= FullDuration())) {
        round = std::max(1, loops) - 1;
        fraction = 1.0;
        return;
    }
    round = static_cast<int>(std::floor((at + kTimeSlack) / duration));
    fraction = std::clamp((at - double{duration} * round) / duration, 0.0, 1.0);
}

float TweenCore::EasedAt(double at, int& round) const
{
    double fraction;
    RoundAt(at, round, fraction);
    // Reversed before easing, so a yoyo's way back retraces the same curve.
    const float t = static_cast<float>(Backwards(round) ? 1.0 - fraction : fraction);
    return Evaluate(ease, t, overshoot);
}

void TweenCore::Fire(std::function<void()>& callback, const char* name)
{
    if (!callback) return;
    // Moved out while it runs, so a callback may replace itself or kill its tween safely.
    auto running = std::move(callback);
    callback = nullptr;
    try {
        running();
    } catch (...) {
        LogException(std::string("tween ") + kind_ + "." + name, std::current_exception());
    }
    if (!callback) callback = std::move(running);
}

void TweenCore::Advance(double dt)
{
    if (killed || parent || !playing || complete_) return;
    if (!TargetsAlive()) {
        Registry::Get().Kill(*this, false);
        return;
    }
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeSlack < delay) return;
        // Time beyond the delay is not lost: delay 0.1, 0.08 already waited and dt 0.05 leave 0.03
        // for the playhead.
        dt = std::max(0.0, delayElapsed_ - delay);
        delayElapsed_ = delay;
    }
    Goto(elapsed_ + dt, false);
    if (!killed && complete_ && autoKill) Registry::Get().Kill(*this, true);
}

void TweenCore::Goto(double to, bool silent)
{
    if (killed || lost) return;
    if (parent ? !TargetAlive() : !TargetsAlive()) {
        // A sequence's child is only marked lost and skipped from then on; a top-level tween is
        // killed without OnKill.
        if (parent) lost = true;
        else Registry::Get().Kill(*this, false);
        return;
    }
    if (!startupDone_) {
        startupDone_ = true;
        if (!Startup()) {
            if (parent) lost = true;
            else Registry::Get().Kill(*this, false);
            return;
        }
    }
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    const bool reachesEnd = std::isfinite(full) && to + kTimeSlack >= full;
    if (reachesEnd) to = full;
    const bool first = !playedOnce_;
    // The first move goes on even at position 0, because the start value must still be shown.
    if (!first && to == elapsed_ && reachesEnd == complete_) return;

    const double from = elapsed_;
    const bool wasComplete = complete_;
    // Counted before the flags below change, since StepsDone reads them.
    const int stepsBefore = first ? 0 : StepsDone(from);
    elapsed_ = to;
    complete_ = reachesEnd;
    playedOnce_ = true;

    if (first && !silent) {
        Fire(onStart, "OnStart");
        if (killed) return;
    }
    Apply(from, to, first, silent);
    if (killed || silent) return;
    Fire(onUpdate, "OnUpdate");
    // One call per round crossed; a backward move gives a negative count and no call.
    for (int steps = StepsDone(to) - stepsBefore; steps > 0 && !killed; --steps) Fire(onStepComplete, "OnStepComplete");
    if (!killed && complete_ && !wasComplete) Fire(onComplete, "OnComplete");
}

void TweenCore::Rewind()
{
    if (startupDone_ && playedOnce_ && !lost) RewindValues();
    elapsed_ = 0.0;
    complete_ = false;
    playedOnce_ = false;
}

void TweenCore::Restart()
{
    Rewind();
    delayElapsed_ = 0.0;
    playing = true;
}

void TweenCore::JumpToEnd()
{
    if (infinite()) return;
    // Marks the delay as spent, so a later Advance does not wait for it.
    delayElapsed_ = delay;
    Goto(FullDuration(), false);
}

}  // namespace engine::tween::detail
