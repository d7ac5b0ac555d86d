#pragma once
// A timeline of tweens and callbacks. Each tween inside reads its start values when the
// playhead first reaches it, so a tween appended after another starts where that one ended.
#include <functional>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine::tween::detail {

class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // Places a tween (not yet started and in no other sequence) at `at` seconds.
    void Insert(double at, TweenCore& tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    double end() const { return duration; }
    double lastInsertTime() const { return lastInsert_; }

    bool BoundTo(ObjectId object) const override;
    // A sequence dies with any object its tweens are bound to, as KillAll of that object would.
    bool TargetsAlive() const override;
    void ForEachChild(const std::function<void(TweenCore&)>& visit) override;

protected:
    bool Startup() override { return true; }
    void Apply(double from, double to, bool fromStart, bool silent) override;
    void RewindValues() override;

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        TweenCore* tween = nullptr;      // a tween, or else
        std::function<void()> callback;  // a callback at `start`
    };
    // Plays the inside of one round from local time a to b (a < 0: from before the start).
    void Cycle(double a, double b, bool silent);
    // Local time of a moment in round `round`, with the sequence's own ease and yoyo applied.
    double LocalTime(int round, double position) const;

    std::vector<Item> items_;  // by start time, then by insertion
    double lastInsert_ = 0.0;
};

}  // namespace engine::tween::detail
