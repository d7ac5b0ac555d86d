/*
 * Keeps tweens in reusable slots, advances them by phase and puts off their destruction. Kill only
 * marks a tween, raises its slot's generation so old ids stop resolving, and queues the slot;
 * Collect frees it when the outermost Busy ends. Loops over order_ run by index up to a size taken
 * beforehand, because callbacks may append tweens while they run, and entries leave the list only
 * in Collect.
 */
#include "platform/tween/TweenRegistry.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace engine::tween::detail {

Registry& Registry::Get()
{
    static Registry registry;
    return registry;
}

Registry::Busy::~Busy()
{
    // A Kill inside AdvanceAll nests its Busy, so only the outermost holder brings the count to
    // zero and collects.
    if (--registry_.busy_ == 0) registry_.Collect();
}

void Registry::HookIntoEngine()
{
    // The engine handlers are added once, with the first tween; Clear leaves them in place.
    if (hooked_) return;
    hooked_ = true;
    Engine& engine = Engine::Get();
    engine.AddPhaseHandler(FramePhase::FixedTweens, [this] { AdvanceAll(UpdateType::PhysicsStep, Time::fixedDeltaTime); });
    engine.AddPhaseHandler(FramePhase::Tweens, [this] { AdvanceAll(UpdateType::Frame, Time::deltaTime()); });
    engine.AddResetHandler([this] {
        Clear();
        Tween::defaultEase = tween::Ease::OutQuad;
    });
}

TweenId Registry::Add(std::unique_ptr<TweenCore> core)
{
    HookIntoEngine();
    std::uint32_t index;
    // A reused slot keeps the generation raised at the last kill, so ids of its former tween do
    // not match the new one.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    core->slot = index;
    order_.push_back(core.get());
    slots_[index].core = std::move(core);
    return {index, slots_[index].generation};
}

TweenCore* Registry::Resolve(TweenId id) const
{
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation || !s.core || s.core->killed) return nullptr;
    return s.core.get();
}

TweenId Registry::IdOf(const TweenCore& core) const { return {core.slot, slots_[core.slot].generation}; }

void Registry::Kill(TweenCore& core, bool notify)
{
    if (core.killed) return;
    Busy busy(*this);
    // Set before children and callbacks run, so a second Kill from OnKill returns at once and the
    // slot is queued a single time.
    core.killed = true;
    ++slots_[core.slot].generation;
    deadSlots_.push_back(core.slot);
    core.ForEachChild([&](TweenCore& child) { Kill(child, notify); });
    if (notify) core.Fire(core.onKill, "OnKill");
}

int Registry::KillBoundTo(ObjectId object, bool complete)
{
    if (!object) return 0;
    Busy busy(*this);
    int count = 0;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* core = order_[i];
        if (core->killed || core->parent || !core->BoundTo(object)) continue;
        // This may run callbacks that kill the tween; the Kill below then does nothing, and the
        // tween still counts.
        if (complete) core->JumpToEnd();
        Kill(*core, true);
        ++count;
    }
    return count;
}

int Registry::KillEverything()
{
    Busy busy(*this);
    int count = 0;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* core = order_[i];
        if (core->killed || core->parent) continue;
        Kill(*core, true);
        ++count;
    }
    return count;
}

int Registry::TopLevelCount() const
{
    // Killed tweens and those taken into a sequence can stay in order_ until the next Collect, so
    // both are filtered out.
    return static_cast<int>(
        std::count_if(order_.begin(), order_.end(), [](const TweenCore* c) { return !c->killed && !c->parent; }));
}

void Registry::AdvanceAll(UpdateType type, double dt)
{
    Busy busy(*this);
    // Tweens made while this runs wait for the next run.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* core = order_[i];
        if (core->updateType == type) core->Advance(dt);
    }
}

void Registry::Clear()
{
    Busy busy(*this);
    // Walks the slots instead of order_, because tweens inside sequences are no longer listed
    // there.
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        TweenCore* core = slots_[i].core.get();
        if (!core || core->killed) continue;
        core->killed = true;
        ++slots_[i].generation;
        deadSlots_.push_back(i);
    }
}

void Registry::Collect()
{
    if (busy_ > 0) return;
    // Must come before the cores are freed, as order_ holds plain pointers to them.
    std::erase_if(order_, [](const TweenCore* c) { return c->killed || c->parent; });
    // Freeing runs the callbacks' destructors; whatever they do must not disturb this loop.
    auto dead = std::move(deadSlots_);
    deadSlots_.clear();
    // Keeps a Busy taken inside a destructor from reaching zero and collecting again; slots killed
    // meanwhile wait in deadSlots_ for a later run.
    ++busy_;
    for (std::uint32_t index : dead) {
        slots_[index].core.reset();
        freeSlots_.push_back(index);
    }
    --busy_;
}

}  // namespace engine::tween::detail
