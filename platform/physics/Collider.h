#pragma once
// Base of the scene's colliders. While its object is active and it is enabled, a collider is
// registered with the physics world, which follows its transform (parents and scale included).
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // World-space bounds, from the transform as it is now.
    Bounds bounds() const { return WorldBounds(WorldBox()); }
    // The rigid body that moves this collider: one on the same object, if any.
    Rigidbody* attachedRigidbody() const;

    // The box in world space, scale applied.
    virtual OrientedBox WorldBox() const = 0;

    // The physics layer's handle; kNoCollider while not registered.
    ColliderId physicsId() const { return physicsId_; }
    void SetPhysicsId(ColliderId id) { physicsId_ = id; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;
    // A change of shape reaches the world at once (queries between steps see it).
    void ShapeChanged();

private:
    bool isTrigger_ = false;
    ColliderId physicsId_ = kNoCollider;
};

}  // namespace engine
