/*
 * Holds a body's settings and routes its motion to the physics world. Each changed setting is
 * stored first and then announced through Physics::BodyChanged, as are enabling and disabling.
 * Velocities are read and written in the world while bodyId finds a body there, and in this
 * component's own fields otherwise; the id is looked up afresh on each call.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Rigidbody::SetMass(float value)
{
    // Bullet takes mass 0 to mean an immovable body, so zero is refused along with negatives, NaN
    // and infinity.
    if (!(std::isfinite(value) && value > 0)) {
        Log::Warning("[Physics] Rigidbody on " + name() + ": mass " + std::to_string(value) + " must be positive; keeping " +
                     std::to_string(settings_.mass));
        return;
    }
    settings_.mass = value;
    Physics::BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool value)
{
    settings_.useGravity = value;
    Physics::BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value)
{
    settings_.isKinematic = value;
    Physics::BodyChanged(*this);
}

ColliderId Rigidbody::bodyId() const
{
    const Collider* c = drivenCollider();
    if (!c || !isActiveAndEnabled()) return kNoCollider;
    // A collider can be in the world with no body attached, so having an id is not enough.
    return Physics::world().HasBody(c->physicsId()) ? c->physicsId() : kNoCollider;
}

Collider* Rigidbody::drivenCollider() const
{
    // With several colliders in the world, only the first one listed is driven.
    for (Collider* c : gameObject().GetComponents<Collider>())
        if (c->physicsId()) return c;
    return nullptr;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode)
{
    const ColliderId id = bodyId();
    if (!id) {
        Log::Warning("[Physics] Rigidbody on " + name() + " has no active collider to move; force ignored");
        return;
    }
    Physics::world().AddForce(id, force, mode);
}

Vec3 Rigidbody::velocity() const
{
    const ColliderId id = bodyId();
    return id ? Physics::world().velocity(id) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& value)
{
    // The kept value is not touched while a body exists; KeepMotion overwrites it later.
    if (const ColliderId id = bodyId()) Physics::world().SetVelocity(id, value);
    else velocity_ = value;
}

Vec3 Rigidbody::angularVelocity() const
{
    const ColliderId id = bodyId();
    return id ? Physics::world().angularVelocity(id) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& value)
{
    if (const ColliderId id = bodyId()) Physics::world().SetAngularVelocity(id, value);
    else angularVelocity_ = value;
}

void Rigidbody::KeepMotion(const Vec3& velocity, const Vec3& angularVelocity)
{
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
}

void Rigidbody::OnEnable() { Physics::BodyChanged(*this); }

void Rigidbody::OnDisable() { Physics::BodyChanged(*this); }

}  // namespace engine
