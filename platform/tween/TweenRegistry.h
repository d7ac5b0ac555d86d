#pragma once
// Owns every tween and advances them in their frame phases, in creation order.
//
// Handles name a slot and its generation, so a handle kept after its tween died simply stops
// resolving. A killed tween's memory is freed between phase runs, never while any tween code runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/TweenCore.h"

namespace engine::tween::detail {

class Registry {
public:
    static Registry& Get();

    // Takes a new tween; it advances from the next run of its phase on.
    TweenId Add(std::unique_ptr<TweenCore> core);
    // The live tween behind a handle, or null.
    TweenCore* Resolve(TweenId id) const;
    TweenId IdOf(const TweenCore& core) const;

    // Kills a tween and everything inside it; `notify` fires OnKill (inner tweens first).
    void Kill(TweenCore& core, bool notify);
    int KillBoundTo(ObjectId object, bool complete);
    int KillEverything();
    int TopLevelCount() const;

    // One phase run: every top-level tween of that update type moves on by dt.
    void AdvanceAll(UpdateType type, double dt);
    // Drops every tween without callbacks (the engine is being reset).
    void Clear();

    // Work that may run tween callbacks holds this, so nothing is freed under it.
    class Busy {
    public:
        explicit Busy(Registry& r) : registry_(r) { ++registry_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Registry& registry_;
    };

private:
    Registry() = default;
    void HookIntoEngine();
    void Collect();

    struct Slot {
        std::unique_ptr<TweenCore> core;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_{1};  // slot 0 is "none"
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> deadSlots_;
    std::vector<TweenCore*> order_;  // top-level tweens in creation order
    int busy_ = 0;
    bool hooked_ = false;
};

}  // namespace engine::tween::detail
