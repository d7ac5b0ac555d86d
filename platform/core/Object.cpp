/*
 * Hands out and takes back the slots that handles point to. An Object registers itself when built
 * and gives its slot up on Invalidate or destruction, whichever comes first, and the slot can then
 * be reused.
 */
#include "platform/core/Object.h"

namespace engine {

// Registries nest, so they must be destroyed in reverse order of construction.
ObjectRegistry::ObjectRegistry() : previous_(current_) { current_ = this; }

ObjectRegistry::~ObjectRegistry() { current_ = previous_; }

ObjectId ObjectRegistry::Register(Object* object)
{
    if (!current_) throw std::logic_error("An object was made with no object registry in use (no engine)");
    ObjectRegistry& r = *current_;
    std::uint32_t index;
    if (!r.free_.empty()) {
        index = r.free_.back();
        r.free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots_.size());
        r.slots_.emplace_back();
    }
    Slot& slot = r.slots_[index];
    slot.object = object;
    // When slot 5 is reused, generation 1 becomes 2 and the old handle {5, 1} stops matching.
    ++slot.generation;
    ++r.live_;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id)
{
    if (!current_ || !id || id.index >= current_->slots_.size()) return;
    ObjectRegistry& r = *current_;
    Slot& slot = r.slots_[id.index];
    // The destructor after Invalidate ends here, so the index is not freed twice.
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    r.free_.push_back(id.index);
    --r.live_;
}

std::size_t ObjectRegistry::LiveCount() { return current_ ? current_->live_ : 0; }

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

bool Object::IsAlive() const { return ObjectRegistry::Resolve(id_) == this; }

void Object::Invalidate() { ObjectRegistry::Unregister(id_); }

}  // namespace engine
