#pragma once
// A steady spin about the object's own z axis, clockwise as seen on screen (waiting
// indicators, a glow behind a reward).
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace Screens {

class RotateZ : public engine::Component {
public:
    engine::Vec3 angle{0.f};  // degrees
    float speed = 100.f;      // degrees per second

    void Start() override;
    void Update() override;
};

}  // namespace Screens
