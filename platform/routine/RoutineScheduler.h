#pragma once
// Runs routines: starts them, resumes them when their wait is over, and stops them with their owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace engine {

// Names one started routine; stays safe to use after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

class RoutineScheduler {
public:
    enum class Wait { None, Seconds, NextFrame, EndOfFrame, FixedUpdate, Until, While };

    // Runs the routine at once up to its first wait. `owner` may be none (a routine of the engine).
    // `where` names the routine in the log line of an error.
    RoutineHandle Start(Routine routine, ObjectId owner, std::string where);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(ObjectId owner);
    void StopAll();
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t Count() const;

    // The engine's frame loop calls these at their places in the frame.
    void BeginFrame() { ++frame_; }
    void ResumeFrame(double now);  // seconds, next-frame and condition waits
    void ResumeEndOfFrame();
    void ResumeAfterFixedUpdate();

    // Used by the waits while a routine is being resumed.
    void Suspend(std::coroutine_handle<> leaf, Wait wait, double resumeAt = 0, std::function<bool()> condition = {});
    static RoutineScheduler& Current();
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    double Now() const { return clock_ ? clock_() : 0.0; }

private:
    struct Entry {
        std::uint64_t id = 0;
        ObjectId owner;
        std::string where;
        Routine root;
        std::coroutine_handle<> leaf;
        Wait wait = Wait::None;
        double resumeAt = 0;
        std::int64_t registeredFrame = 0;
        std::function<bool()> condition;
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& entry);
    void Sweep();
    template <class Pred>
    void ResumeWhere(Pred pred);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> resuming_;  // stack: a routine may start another while it runs
    std::uint64_t nextId_ = 1;
    std::int64_t frame_ = 0;
    int iterating_ = 0;
    std::function<double()> clock_;
};

}  // namespace engine
