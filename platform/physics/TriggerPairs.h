#pragma once
// The trigger pairs of a world from one step to the next: which colliders are triggers, which
// pairs overlapped after the last step, and the events the last step made of the change.
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

class TriggerPairs {
public:
    using Pair = std::pair<ColliderId, ColliderId>;

    void SetTrigger(ColliderId id, bool isTrigger);
    // In id order.
    const std::set<ColliderId>& triggers() const { return triggers_; }

    // A collider leaving the world: its pairs end without an event.
    void Forget(ColliderId id);

    // Takes the pairs that overlap after a step (either way round, in any order, repeats
    // allowed) and makes the step's events, sorted by pair; `userIdOf` fills them in.
    void Update(std::vector<Pair> now, const std::function<std::uint64_t(ColliderId)>& userIdOf);
    const std::vector<TriggerEvent>& events() const { return events_; }

    void Clear();

private:
    std::set<ColliderId> triggers_;
    std::vector<Pair> pairs_;  // overlapping after the last step, each first < second, sorted
    std::vector<TriggerEvent> events_;
};

}  // namespace engine
