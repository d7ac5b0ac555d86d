/*
 * Passes a collider's changes on to Physics: enabling registers it and disabling unregisters it,
 * while trigger, layer and shape changes are sent only while it holds an id, because registration
 * reads the current values.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::SetIsTrigger(bool value)
{
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (physicsId_) Physics::UpdateTrigger(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() { Physics::Register(*this); }

void Collider::OnDisable() { Physics::Unregister(*this); }

void Collider::OnLayerChanged()
{
    if (physicsId_) Physics::UpdateLayer(*this);
}

void Collider::ShapeChanged()
{
    if (physicsId_) Physics::UpdateShape(*this);
}

}  // namespace engine
