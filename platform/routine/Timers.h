#pragma once
// Delayed and repeating calls addressed by operation name, cancelled by name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Timers {
public:
    // repeatSeconds <= 0 makes a one-time call.
    void Schedule(ObjectId owner, const std::string& name, double dueAt, double repeatSeconds, std::function<void()> call);
    void Cancel(ObjectId owner, const std::string& name);
    void CancelAll(ObjectId owner);
    void Clear();
    bool IsScheduled(ObjectId owner, const std::string& name) const;
    std::size_t Count() const { return timers_.size(); }

    // Calls everything due by `now`, earliest first; a repeating call is rescheduled from its due time.
    void Tick(double now);

private:
    struct Timer {
        std::uint64_t order;
        ObjectId owner;
        std::string name;
        double dueAt;
        double repeat;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 1;
    bool ticking_ = false;
};

}  // namespace engine
