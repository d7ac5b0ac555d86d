// The world's colliders, gravity and stepping. Queries are in PhysicsQueries.cpp, rigid bodies
// in PhysicsBodies.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// Keeps the colliders and steps the world. Each collider has an entry, whose box is what queries
// and trigger tests read, and a Bullet object placed to match it. Changes from the caller are
// checked, tidied, stored in the entry and passed on to Bullet; Step goes the other way and copies
// the poses of dynamic bodies back into their entries before it looks for trigger pairs. Moved has
// to be called before the stored box is overwritten, since it needs the old place as well as the
// new one.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------- colliders

namespace {

bool ValidBox(const OrientedBox& b, const char* where)
{
    if (Finite(b.center) && Finite(b.rotation) && Finite(b.halfExtents) && glm::length(b.rotation) > 1e-6f) return true;
    Warn(where, "non-finite or degenerate box at " + Str(b.center));
    return false;
}

// Call it after ValidBox, which rules out rotations too short to normalize. Any other length is
// accepted: (2, 0, 0, 0) becomes (1, 0, 0, 0).
OrientedBox Tidy(OrientedBox b, const char* where)
{
    if (b.halfExtents.x < 0 || b.halfExtents.y < 0 || b.halfExtents.z < 0) {
        Warn(where, "negative half extents " + Str(b.halfExtents) + " taken as their size");
        b.halfExtents = glm::abs(b.halfExtents);
    }
    b.rotation = glm::normalize(b.rotation);
    return b;
}

bool ValidLayer(int layer, const char* where)
{
    if (layer >= 0 && layer < 32) return true;
    Warn(where, "layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

ColliderId PhysicsWorld::AddBox(const ColliderSettings& settings)
{
    if (!ValidBox(settings.box, "AddBox")) return kNoCollider;
    auto entry = std::make_unique<Impl::Entry>();
    entry->box = Tidy(settings.box, "AddBox");
    // A new collider with a bad layer is still added, on layer 0; SetLayer keeps the old layer
    // instead.
    entry->layer = ValidLayer(settings.layer, "AddBox") ? settings.layer : 0;
    entry->isTrigger = settings.isTrigger;
    entry->userId = settings.userId;
    entry->shape = std::make_unique<btBoxShape>(ShapeHalfExtents(entry->box.halfExtents));
    // Mass 0 makes the object static in Bullet; a collider moves by itself only after AddBody.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, entry->shape.get());
    info.m_startWorldTransform = btTransform(ToBt(entry->box.rotation), ToBt(entry->box.center));
    entry->object = std::make_unique<btRigidBody>(info);
    // The way back from Bullet's object to its entry. The pointer survives the std::move below,
    // which hands over ownership without moving the entry itself.
    entry->object->setUserPointer(entry.get());
    Impl::Entry& e = impl_->Adopt(std::move(entry));
    impl_->Configure(e);
    impl_->Insert(e);
    if (e.isTrigger) impl_->triggers.SetTrigger(e.id, true);
    impl_->Appeared(e.box);
    return e.id;
}

void PhysicsWorld::Remove(ColliderId id)
{
    if (impl_->Find(id, "Remove")) impl_->Release(id);
}

bool PhysicsWorld::Contains(ColliderId id) const { return impl_->Lookup(id) != nullptr; }

std::size_t PhysicsWorld::colliderCount() const { return impl_->count(); }

void PhysicsWorld::SetPose(ColliderId id, const Vec3& center, const Quat& rotation)
{
    Impl::Entry* e = impl_->Find(id, "SetPose");
    if (!e) return;
    OrientedBox b = e->box;
    b.center = center;
    b.rotation = rotation;
    if (!ValidBox(b, "SetPose")) return;
    b = Tidy(b, "SetPose");
    impl_->Moved(e->box, b);
    e->box = b;
    impl_->PlaceObject(*e);
}

void PhysicsWorld::SetBox(ColliderId id, const OrientedBox& box)
{
    Impl::Entry* e = impl_->Find(id, "SetBox");
    if (!e || !ValidBox(box, "SetBox")) return;
    const OrientedBox b = Tidy(box, "SetBox");
    // Compared after Tidy, so half extents that differ only in sign do not count as a new size.
    const bool resized = b.halfExtents != e->box.halfExtents;
    impl_->Moved(e->box, b);
    e->box = b;
    if (resized) {
        // A new shape: take the body out so Bullet drops what it cached for the old one.
        impl_->world.removeRigidBody(e->object.get());
        // The assignment frees the old shape, so the object has to get the new pointer before
        // Bullet uses it again.
        e->shape = std::make_unique<btBoxShape>(ShapeHalfExtents(b.halfExtents));
        e->object->setCollisionShape(e->shape.get());
        impl_->Configure(*e);
        impl_->Insert(*e);
    }
    impl_->PlaceObject(*e);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer)
{
    Impl::Entry* e = impl_->Find(id, "SetLayer");
    if (e && ValidLayer(layer, "SetLayer")) e->layer = layer;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger)
{
    Impl::Entry* e = impl_->Find(id, "SetTrigger");
    if (!e || e->isTrigger == isTrigger) return;
    e->isTrigger = isTrigger;
    impl_->triggers.SetTrigger(id, isTrigger);
    // The cached list may no longer fit, so TriggerOverlaps has to search afresh if this collider
    // is a trigger at the next step.
    e->touchingKnown = false;
    impl_->ForgetTouching();
    impl_->Rebuild(*e);
}

OrientedBox PhysicsWorld::box(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "box");
    return e ? e->box : OrientedBox{};
}

Bounds PhysicsWorld::bounds(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "bounds");
    return e ? WorldBounds(e->box) : Bounds{};
}

int PhysicsWorld::layer(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "layer");
    return e ? e->layer : 0;
}

bool PhysicsWorld::isTrigger(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "isTrigger");
    return e && e->isTrigger;
}

std::uint64_t PhysicsWorld::userId(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "userId");
    return e ? e->userId : 0;
}

// ---------------------------------------------------------------- gravity

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g)
{
    if (!Finite(g)) {
        Warn("SetGravity", "non-finite gravity " + Str(g));
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Has to follow the world's setGravity, which can write the new value into its bodies;
    // ApplyGravity then settles each one by its own settings.
    impl_->ForEach([&](Impl::Entry& e) { impl_->ApplyGravity(e); });
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float seconds)
{
    if (!(std::isfinite(seconds) && seconds > 0)) {
        Warn("Step", "step of " + std::to_string(seconds) + " s skipped");
        return;
    }
    // Without a body that the step moves, Bullet has nothing to integrate or resolve; its
    // broadphase still tidies its trees, which keeps the rays fast.
    bool anyDynamic = false;
    impl_->ForEach([&](const Impl::Entry& e) { anyDynamic = anyDynamic || e.dynamic(); });
    // With 0 substeps Bullet advances once by exactly the given time. With its usual fixed steps
    // of 1/60 s, a call with 0.02 s would simulate about 0.0167 s and carry over the rest.
    if (anyDynamic) impl_->world.stepSimulation(seconds, 0);
    else impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
    impl_->ForEach([&](Impl::Entry& e) {
        if (!e.dynamic()) return;
        const btTransform& t = e.object->getWorldTransform();
        OrientedBox b = e.box;
        b.center = FromBt(t.getOrigin());
        // Normalized again so that rounding does not build up in the stored rotation over many
        // steps.
        b.rotation = glm::normalize(FromBt(t.getRotation()));
        impl_->Moved(e.box, b);
        e.box = b;
        // Bullet refreshes its bounding boxes before it integrates, so without this a ray cast
        // after the step could miss a body that has just moved.
        impl_->world.updateSingleAabb(e.object.get());
    });
    // Runs after all poses are copied, so no pair mixes old and new places. The callback uses the
    // result of Lookup directly, so each id it is asked for must still name a collider.
    impl_->triggers.Update(impl_->TriggerOverlaps(), [&](ColliderId id) { return impl_->Lookup(id)->userId; });
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->triggers.events(); }

void PhysicsWorld::Clear()
{
    impl_->ReleaseAll();
    // Goes through SetGravity so that Bullet's world gets the default too, not just the stored
    // value.
    SetGravity(kDefaultGravity);
}

}  // namespace engine
