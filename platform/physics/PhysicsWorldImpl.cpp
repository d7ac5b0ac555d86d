#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace engine {
namespace physics_detail {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const Quat& q) { return Finite(Vec3{q.x, q.y, q.z}) && std::isfinite(q.w); }

std::string Str(const Vec3& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

void Warn(const std::string& where, const std::string& what) { Log::Warning("[Physics] " + where + ": " + what); }

btVector3 ShapeHalfExtents(const Vec3& half)
{
    const Vec3 h = glm::max(glm::abs(half), Vec3{kMinShapeHalfExtent});
    return ToBt(h);
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsWorld::Impl::Impl() : slots_(1)
{
    world.setGravity(ToBt(gravity));
    world.setForceUpdateAllAabbs(false);
    // Moving a box only moves it in the tree; the pairs the dynamics need are found at the step.
    broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() { ReleaseAll(); }

// ---------------------------------------------------------------- the table of colliders

PhysicsWorld::Impl::Entry* PhysicsWorld::Impl::Lookup(ColliderId id) const
{
    if (!id || id.index >= slots_.size()) return nullptr;
    Entry* e = slots_[id.index].get();
    return e && e->id == id ? e : nullptr;
}

PhysicsWorld::Impl::Entry* PhysicsWorld::Impl::Find(ColliderId id, const char* where) const
{
    Entry* e = Lookup(id);
    if (!e) Warn(where, "no collider " + ToString(id));
    return e;
}

PhysicsWorld::Impl::Entry* PhysicsWorld::Impl::FindBody(ColliderId id, const char* where) const
{
    Entry* e = Find(id, where);
    if (e && !e->hasBody) {
        Warn(where, "collider " + ToString(id) + " has no rigid body");
        return nullptr;
    }
    return e;
}

PhysicsWorld::Impl::Entry& PhysicsWorld::Impl::Adopt(std::unique_ptr<Entry> entry)
{
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    entry->id = ColliderId{index, nextGeneration_++};
    slots_[index] = std::move(entry);
    ++count_;
    return *slots_[index];
}

void PhysicsWorld::Impl::Release(ColliderId id)
{
    Entry* e = Lookup(id);
    if (!e) return;
    world.removeRigidBody(e->object.get());
    triggers.Forget(id);
    ForgetTouching();
    slots_[id.index].reset();
    freeSlots_.push_back(id.index);
    --count_;
}

// The generation count goes on, so ids from before stay unknown.
void PhysicsWorld::Impl::ReleaseAll()
{
    ForEach([&](Entry& e) { world.removeRigidBody(e.object.get()); });
    slots_.resize(1);
    freeSlots_.clear();
    count_ = 0;
    triggers.Clear();
    moved_.clear();
    ForgetTouching();
}

// ---------------------------------------------------------------- Bullet's side of a collider

void PhysicsWorld::Impl::Configure(Entry& e)
{
    btRigidBody& rb = *e.object;
    btVector3 inertia(0, 0, 0);
    const bool dynamic = e.dynamic();
    if (dynamic) e.shape->calculateLocalInertia(e.body.mass, inertia);
    rb.setMassProps(dynamic ? e.body.mass : 0.f, inertia);
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!dynamic) flags |= e.hasBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyGravity(e);
    rb.updateInertiaTensor();
    // A collider without a body never moves by itself: Bullet leaves its bounds alone each step
    // (the world places it whenever the scene moves it). Bodies stay awake.
    rb.forceActivationState(e.hasBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (dynamic) {
        // Continuous collision keeps a fast thrown body from passing through a thin lot.
        const float smallest =
            std::max(kMinShapeHalfExtent, std::min({e.box.halfExtents.x, e.box.halfExtents.y, e.box.halfExtents.z}));
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.5f);
    } else {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setCcdMotionThreshold(0);
    }
}

void PhysicsWorld::Impl::ApplyGravity(Entry& e)
{
    const bool pulled = e.dynamic() && e.body.useGravity;
    e.object->setGravity(pulled ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Bullet's broadphase ray test treats an axis the ray does not move along with a huge inverse,
// so a ray lying exactly on a box's bounds is culled. The exact tests want such rays, so every
// box sits in the broadphase with a margin (Bullet's contact threshold, far above
// kContactTolerance), from the moment it is added.
void PhysicsWorld::Impl::Insert(Entry& e)
{
    world.addRigidBody(e.object.get());
    world.updateSingleAabb(e.object.get());
}

void PhysicsWorld::Impl::Rebuild(Entry& e)
{
    world.removeRigidBody(e.object.get());
    Configure(e);
    Insert(e);
}

void PhysicsWorld::Impl::PlaceObject(Entry& e)
{
    btTransform t(ToBt(e.box.rotation), ToBt(e.box.center));
    e.object->setWorldTransform(t);
    e.object->setInterpolationWorldTransform(t);
    world.updateSingleAabb(e.object.get());
}

}  // namespace engine
