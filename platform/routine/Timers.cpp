#include "platform/routine/Timers.h"

#include <algorithm>

#include "platform/core/Guard.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-6;
}

void Timers::Schedule(ObjectId owner, const std::string& name, double dueAt, double repeatSeconds, std::function<void()> call)
{
    timers_.push_back(Timer{nextOrder_++, owner, name, dueAt, repeatSeconds, std::move(call)});
}

void Timers::Cancel(ObjectId owner, const std::string& name)
{
    for (auto& t : timers_)
        if (t.owner == owner && t.name == name) t.cancelled = true;
    if (!ticking_) std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Timers::CancelAll(ObjectId owner)
{
    for (auto& t : timers_)
        if (t.owner == owner) t.cancelled = true;
    if (!ticking_) std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Timers::Clear()
{
    for (auto& t : timers_) t.cancelled = true;
    if (!ticking_) timers_.clear();
}

bool Timers::IsScheduled(ObjectId owner, const std::string& name) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

void Timers::Tick(double now)
{
    ticking_ = true;
    // Each pass calls the earliest due timer; a call may schedule or cancel others.
    // A repeating timer fires at most once per tick, as a frame-based clock would.
    std::vector<std::uint64_t> firedThisTick;
    for (;;) {
        Timer* next = nullptr;
        for (auto& t : timers_) {
            if (t.cancelled || t.dueAt > now + kTimeSlack) continue;
            if (std::find(firedThisTick.begin(), firedThisTick.end(), t.order) != firedThisTick.end()) continue;
            if (!next || t.dueAt < next->dueAt || (t.dueAt == next->dueAt && t.order < next->order)) next = &t;
        }
        if (!next) break;
        firedThisTick.push_back(next->order);
        auto call = next->call;  // the vector may grow while the call runs
        const std::string where = "timed call " + next->name;
        if (next->repeat > 0) next->dueAt += next->repeat;
        else next->cancelled = true;
        Guarded(where, call);
    }
    ticking_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
