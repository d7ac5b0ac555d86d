/*
 * Spins its object from an angle that Start reads once, so rotations set elsewhere later are
 * overwritten.
 */
#include "screens/RotateZ.h"

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Screens {

void RotateZ::Start() { angle = transform().localEulerAngles(); }

void RotateZ::Update()
{
    angle.z -= engine::Time::deltaTime() * speed;
    transform().SetLocalEulerAngles(angle);
}

}  // namespace Screens
