#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot 0 stays unused so that index 0 means none. Generations only grow, so a handle taken
// before an engine reset can never resolve to a later object.
struct Registry {
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Registry& R()
{
    static Registry registry;
    return registry;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object)
{
    auto& r = R();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Slot& slot = r.slots[index];
    slot.object = object;
    ++slot.generation;
    ++r.live;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id)
{
    auto& r = R();
    if (!id || id.index >= r.slots.size()) return;
    Slot& slot = r.slots[id.index];
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    r.free.push_back(id.index);
    --r.live;
}

Object* ObjectRegistry::Resolve(ObjectId id)
{
    auto& r = R();
    if (!id || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return R().live; }

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

bool Object::IsAlive() const { return ObjectRegistry::Resolve(id_) == this; }

void Object::Invalidate() { ObjectRegistry::Unregister(id_); }

}  // namespace engine
