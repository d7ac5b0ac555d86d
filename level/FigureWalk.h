#pragma once
// The walking look of a pedestrian figure: while it moves its legs and arms swing and its body
// bobs; when it stops (a car in its way) the limbs come to rest.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace GamePlay {

class FigureWalk : public engine::Component {
public:
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> legs[2], arms[2];  // left, right; each turns about its joint
    float stepsPerSecond = 2.f;
    float legSwing = 32.f, armSwing = 26.f;  // degrees

    void Update() override;

    // How much of the stride shows, from 0 standing to 1 walking.
    float stride() const { return stride_; }

private:
    float phase_ = 0.f;
    float stride_ = 0.f;
    engine::Vec3 last_{0.f};
    bool seen_ = false;
};

}  // namespace GamePlay
