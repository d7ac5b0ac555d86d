/*
 * Turns a step of sequence time into moves of the items inside it. The insert methods keep items
 * sorted by start and stretch the duration. Apply splits the old and new times into round and
 * position, LocalTime bends a position by yoyo and ease, and Cycle moves the items between two
 * such local times. A callback may kill the sequence midway, so the loops watch the killed flag.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {

SequenceCore::SequenceCore() : TweenCore("Sequence", 0.f)
{
    ease = tween::Ease::Linear;  // a timeline runs at its own pace unless asked otherwise
}

void SequenceCore::Insert(double at, TweenCore& tween)
{
    at = std::max(0.0, at);
    lastInsert_ = at;
    tween.parent = this;
    Item item;
    // The delay becomes part of the place: at 1.0 with a delay of 0.3, the tween starts at 1.3.
    item.start = at + tween.delay;
    item.length = tween.FullDuration();
    item.tween = &tween;
    tween.DropDelay();
    // upper_bound goes past equal starts, so items at the same time keep the order they were added
    // in.
    const auto place =
        std::upper_bound(items_.begin(), items_.end(), item.start, [](double start, const Item& i) { return start < i.start; });
    items_.insert(place, std::move(item));
    duration = std::max(duration, static_cast<float>(at + tween.delay + tween.FullDuration()));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback)
{
    at = std::max(0.0, at);
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    const auto place =
        std::upper_bound(items_.begin(), items_.end(), item.start, [](double start, const Item& i) { return start < i.start; });
    items_.insert(place, std::move(item));
    duration = std::max(duration, static_cast<float>(at));
}

void SequenceCore::AppendInterval(double seconds) { duration += static_cast<float>(std::max(0.0, seconds)); }

bool SequenceCore::BoundTo(ObjectId object) const
{
    if (TweenCore::BoundTo(object)) return true;
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.tween && i.tween->BoundTo(object); });
}

bool SequenceCore::TargetsAlive() const
{
    if (!TargetAlive()) return false;
    return std::all_of(items_.begin(), items_.end(), [](const Item& i) { return !i.tween || i.tween->TargetsAlive(); });
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore&)>& visit)
{
    for (Item& item : items_)
        if (item.tween) visit(*item.tween);
}

// Yoyo mirrors the position before the ease bends it: with a linear ease and a 2 s round, 0.5 in a
// backwards round is 1.5. Negative positions pass through unchanged, as the mark for before the
// start.
double SequenceCore::LocalTime(int round, double position) const
{
    if (position < 0.0) return position;
    const double d = duration;
    if (d <= 0.0) return 0.0;
    const double forward = Backwards(round) ? d - position : position;
    const double eased = d * Evaluate(ease, static_cast<float>(forward / d), overshoot);
    return std::clamp(eased, 0.0, d);
}

void SequenceCore::Apply(double from, double to, bool fromStart, bool silent)
{
    const double d = duration;
    if (d <= 0.0) {
        Cycle(-1.0, 0.0, silent);
        return;
    }
    // Where the playhead was and is: round and position in it.
    const double full = FullDuration();
    auto split = [&](double at, int& round, double& position) {
        // The exact end belongs to the last round at position d; the floor below would make it
        // position 0 of one round more.
        if (std::isfinite(full) && at + kTimeSlack >= full) {
            round = std::max(1, loops) - 1;
            position = d;
            return;
        }
        round = static_cast<int>(std::floor((at + kTimeSlack) / d));
        position = std::clamp(at - d * round, 0.0, d);
    };
    int round, lastRound;
    double position, lastPosition;
    split(to, lastRound, lastPosition);
    if (fromStart) {
        round = 0;
        position = -1.0;
    } else {
        split(from, round, position);
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    // Many rounds in one step only happen to very short loops; play the last one.
    if (lastRound - round > 4) {
        // From round 2 to 9 this resumes at round 8; callbacks in the skipped rounds do not fire.
        round = lastRound - 1;
        position = yoyo ? 0.0 : -1.0;
        if (!yoyo) RewindValues();
    }
    while (round < lastRound && !killed) {
        Cycle(LocalTime(round, position), LocalTime(round, d), silent);
        ++round;
        position = yoyo ? 0.0 : -1.0;  // a yoyo turns round where it is; a restart starts over
        if (!yoyo) RewindValues();
    }
    // Played backwards (a yoyo sequence holding this one): through the earlier rounds' ends.
    while (round > lastRound && !killed) {
        Cycle(LocalTime(round, position), LocalTime(round, 0.0), silent);
        --round;
        position = d;
        // Silently puts the items where the earlier round left them, since a restart round is left
        // at d, not at 0.
        if (!yoyo) Cycle(-1.0, LocalTime(round, d), true);
    }
    if (!killed) Cycle(LocalTime(round, position), LocalTime(lastRound, lastPosition), silent);
}

void SequenceCore::Cycle(double a, double b, bool silent)
{
    const bool forward = b >= a;
    const std::size_t n = items_.size();
    for (std::size_t k = 0; k < n && !killed; ++k) {
        Item& item = items_[forward ? k : n - 1 - k];
        const double start = item.start;
        const double stop = start + item.length;
        if (!item.tween) {
            // Open at the old time, so touching steps fire a callback once: one at 1.0 fires in
            // the step 0.9 to 1.0, not in 1.0 to 1.1.
            const bool crossed = forward ? (a < start && start <= b) : (b <= start && start < a);
            if (crossed && !silent) Fire(item.callback, "callback");
            continue;
        }
        if (forward ? (b < start || a > stop) : (a < start || b > stop)) continue;
        // A step past the end still lands on it: for a 0.2 s tween at 0.5, a step from 0.4 to 0.9
        // gives 0.2.
        item.tween->Goto(std::clamp(b - start, 0.0, item.length), silent);
    }
}

// Goes from last to first, so where two tweens drive one value the earlier one is rewound last.
void SequenceCore::RewindValues()
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween) it->tween->Rewind();
}

}  // namespace engine::tween::detail
