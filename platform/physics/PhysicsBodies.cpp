// The world's rigid bodies: one per collider, integrated by Bullet's dynamics.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Keeps the requested settings of each body in its collider's entry and carries them into Bullet:
// through Rebuild when a body is added, removed or switched to or from kinematic, by a direct
// update when only mass, gravity or velocity changes. Forces and velocities reach the Bullet
// object only while the entry is dynamic(), so on a kinematic body they are dropped and velocities
// read as zero. ValidMass keeps the stored mass finite and above zero, which AddForce relies on
// when it divides by it.
float ValidMass(float mass, float fallback, const char* where)
{
    if (std::isfinite(mass) && mass > 0) return mass;
    Warn(where, "mass " + std::to_string(mass) + " must be positive; keeping " + std::to_string(fallback));
    return fallback;
}

}  // namespace

bool PhysicsWorld::AddBody(ColliderId id, const BodySettings& settings)
{
    Impl::Entry* e = impl_->Find(id, "AddBody");
    if (!e) return false;
    if (e->hasBody) {
        Warn("AddBody", "collider " + ToString(id) + " already has a rigid body");
        return false;
    }
    e->hasBody = true;
    e->body = settings;
    // A bad mass does not stop the body from being added: it logs and becomes 1. Zero counts as
    // bad too, since Bullet takes mass 0 to mean a static body.
    e->body.mass = ValidMass(settings.mass, 1.f, "AddBody");
    impl_->Rebuild(*e);
    return true;
}

void PhysicsWorld::RemoveBody(ColliderId id)
{
    Impl::Entry* e = impl_->FindBody(id, "RemoveBody");
    if (!e) return;
    e->hasBody = false;
    impl_->Rebuild(*e);
}

bool PhysicsWorld::HasBody(ColliderId id) const
{
    const Impl::Entry* e = impl_->Lookup(id);
    return e && e->hasBody;
}

BodySettings PhysicsWorld::bodySettings(ColliderId id) const
{
    const Impl::Entry* e = impl_->FindBody(id, "bodySettings");
    // Without a body the defaults come back, which look like a real body of mass 1; HasBody tells
    // the two apart.
    return e ? e->body : BodySettings{};
}

void PhysicsWorld::SetMass(ColliderId id, float mass)
{
    Impl::Entry* e = impl_->FindBody(id, "SetMass");
    if (!e) return;
    // The fallback is the current mass, so a body of mass 5 given -2 stays at 5. A kinematic body
    // just stores the value.
    e->body.mass = ValidMass(mass, e->body.mass, "SetMass");
    if (e->dynamic()) {
        btVector3 inertia;
        // Inertia follows from mass and shape, so both change together: a cube shape of side 2 and
        // mass 3 gets 3 / 12 * (4 + 4) = 2 about each axis.
        e->shape->calculateLocalInertia(e->body.mass, inertia);
        e->object->setMassProps(e->body.mass, inertia);
        e->object->updateInertiaTensor();
        impl_->ApplyGravity(*e);
    }
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity)
{
    Impl::Entry* e = impl_->FindBody(id, "SetUseGravity");
    if (!e) return;
    e->body.useGravity = useGravity;
    impl_->ApplyGravity(*e);
}

void PhysicsWorld::SetKinematic(ColliderId id, bool isKinematic)
{
    Impl::Entry* e = impl_->FindBody(id, "SetKinematic");
    if (!e || e->body.isKinematic == isKinematic) return;
    e->body.isKinematic = isKinematic;
    impl_->Rebuild(*e);
}

void PhysicsWorld::AddForce(ColliderId id, const Vec3& force, ForceMode mode)
{
    Impl::Entry* e = impl_->FindBody(id, "AddForce");
    if (!e) return;
    if (!Finite(force)) {
        Warn("AddForce", "non-finite force " + Str(force) + " on collider " + ToString(id));
        return;
    }
    if (!e->dynamic()) return;  // kinematic bodies ignore forces
    btRigidBody& rb = *e->object;
    const btVector3 f = ToBt(force);
    // For mass 2 and a step of 0.02 s: Acceleration 3 is applied as force 6, so the mass cancels
    // and dv is 0.06; Impulse 6 adds 3 to the velocity at once, visible to velocity() before the
    // next step.
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * e->body.mass); break;
    case ForceMode::Impulse: rb.setLinearVelocity(rb.getLinearVelocity() + f / e->body.mass); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f); break;
    default: Warn("AddForce", "unknown force mode " + std::to_string(static_cast<int>(mode))); break;
    }
}

Vec3 PhysicsWorld::velocity(ColliderId id) const
{
    const Impl::Entry* e = impl_->FindBody(id, "velocity");
    return e && e->dynamic() ? FromBt(e->object->getLinearVelocity()) : Vec3{0.f};
}

void PhysicsWorld::SetVelocity(ColliderId id, const Vec3& v)
{
    Impl::Entry* e = impl_->FindBody(id, "SetVelocity");
    if (!e) return;
    if (!Finite(v)) {
        Warn("SetVelocity", "non-finite velocity " + Str(v) + " on collider " + ToString(id));
        return;
    }
    if (e->dynamic()) e->object->setLinearVelocity(ToBt(v));
}

Vec3 PhysicsWorld::angularVelocity(ColliderId id) const
{
    const Impl::Entry* e = impl_->FindBody(id, "angularVelocity");
    return e && e->dynamic() ? FromBt(e->object->getAngularVelocity()) : Vec3{0.f};
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, const Vec3& v)
{
    Impl::Entry* e = impl_->FindBody(id, "SetAngularVelocity");
    if (!e) return;
    if (!Finite(v)) {
        Warn("SetAngularVelocity", "non-finite velocity " + Str(v) + " on collider " + ToString(id));
        return;
    }
    if (e->dynamic()) e->object->setAngularVelocity(ToBt(v));
}

std::vector<ColliderId> PhysicsWorld::DynamicBodies() const
{
    std::vector<ColliderId> out;
    impl_->ForEach([&](const Impl::Entry& e) {
        if (e.dynamic()) out.push_back(e.id);
    });
    std::sort(out.begin(), out.end());
    return out;
}

Pose PhysicsWorld::pose(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "pose");
    // Read from the entry, not from Bullet, so it agrees with what the queries see; it works for
    // colliders without a body too.
    return e ? Pose{e->box.center, e->box.rotation} : Pose{};
}

}  // namespace engine
