#pragma once
// Lets the physics step move an object: gravity, forces, contacts with solid colliders.
// It drives the collider on its own object; without an active one it has nothing to move.
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
public:
    float mass() const { return settings_.mass; }
    void SetMass(float value);
    bool useGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return settings_.isKinematic; }
    void SetIsKinematic(bool value);

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    Vec3 velocity() const;
    void SetVelocity(const Vec3& value);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& value);

    const BodySettings& settings() const { return settings_; }
    // The collider this body drives while both are in the world.
    Collider* drivenCollider() const;
    // Called by the physics layer when the driven collider leaves the world.
    void KeepMotion(const Vec3& velocity, const Vec3& angularVelocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ColliderId bodyId() const;

    BodySettings settings_;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
};

}  // namespace engine
