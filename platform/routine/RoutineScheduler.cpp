#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Guard.h"

namespace engine {
namespace {

RoutineScheduler* g_current = nullptr;

// Tolerance for comparing frame times built from float steps.
constexpr double kTimeSlack = 1e-6;

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

RoutineScheduler& RoutineScheduler::Current()
{
    if (!g_current) throw std::logic_error("A routine waited outside the routine scheduler");
    return *g_current;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const
{
    auto& s = RoutineScheduler::Current();
    s.Suspend(h, RoutineScheduler::Wait::Seconds, s.Now() + seconds);
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Current().Suspend(h, RoutineScheduler::Wait::EndOfFrame);
}

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Current().Suspend(h, RoutineScheduler::Wait::FixedUpdate);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Current().Suspend(h, RoutineScheduler::Wait::NextFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h)
{
    RoutineScheduler::Current().Suspend(h, RoutineScheduler::Wait::Until, 0, std::move(condition));
}

void WaitWhile::await_suspend(std::coroutine_handle<> h)
{
    RoutineScheduler::Current().Suspend(h, RoutineScheduler::Wait::While, 0, std::move(condition));
}

void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, Wait wait, double resumeAt, std::function<bool()> condition)
{
    if (resuming_.empty()) throw std::logic_error("A routine waited while none was running");
    Entry& e = *resuming_.back();
    e.leaf = leaf;
    e.wait = wait;
    e.resumeAt = resumeAt;
    e.condition = std::move(condition);
    e.registeredFrame = frame_;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, std::string where)
{
    if (!routine.Valid() || routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->where = std::move(where);
    entry->leaf = routine.handle();
    entry->root = std::move(routine);
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
    return RoutineHandle(e.id);
}

void RoutineScheduler::Resume(Entry& e)
{
    RoutineScheduler* previous = g_current;
    g_current = this;
    resuming_.push_back(&e);
    e.running = true;
    e.wait = Wait::None;
    e.leaf.resume();
    e.running = false;
    resuming_.pop_back();
    g_current = previous;

    if (e.root.Done()) {
        if (auto error = e.root.handle().promise().error; error && !e.stopped) LogException("routine " + e.where, error);
        e.stopped = true;
    } else if (e.wait == Wait::None && !e.stopped) {
        // Suspended on something that is not one of our waits: it could never resume.
        Log::Error("Routine " + e.where + " awaited an unknown wait and was stopped");
        e.stopped = true;
    }
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred)
{
    // Routines started while resuming others wait for the next pass.
    const std::size_t count = entries_.size();
    ++iterating_;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        bool ready = false;
        try {
            ready = pred(e);
        } catch (...) {
            // A failing wait condition ends its routine, like any other error in it.
            LogException("routine " + e.where + " wait condition", std::current_exception());
            e.stopped = true;
        }
        if (ready) Resume(e);
    }
    --iterating_;
    Sweep();
}

void RoutineScheduler::ResumeFrame(double now)
{
    ResumeWhere([&](Entry& e) {
        switch (e.wait) {
        case Wait::Seconds: return now + kTimeSlack >= e.resumeAt;
        case Wait::NextFrame: return e.registeredFrame < frame_;
        case Wait::Until: return e.registeredFrame < frame_ && e.condition();
        case Wait::While: return e.registeredFrame < frame_ && !e.condition();
        default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeWhere([&](Entry& e) { return e.wait == Wait::EndOfFrame && e.registeredFrame <= frame_; });
}

void RoutineScheduler::ResumeAfterFixedUpdate()
{
    ResumeWhere([](Entry& e) { return e.wait == Wait::FixedUpdate; });
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    for (auto& e : entries_)
        if (e->id == handle.id()) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner)
{
    if (!owner) return;
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll()
{
    for (auto& e : entries_) e->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == handle.id() && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Sweep()
{
    // A routine that stops itself (or its owner) is destroyed only once it is no longer running.
    if (!resuming_.empty() || iterating_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace engine
