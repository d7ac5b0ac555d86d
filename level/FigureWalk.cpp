/*
 * Swings a figure's limbs and bobs its body from one running phase, scaled by a stride that
 * follows whether its transform moved since the last frame.
 */
#include "level/FigureWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace GamePlay {

void FigureWalk::Update()
{
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 at = transform().position();
    // Moving when the figure covered ground this frame; the stride eases in and out.
    const bool moving = seen_ && dt > 0.f && glm::length(at - last_) > 0.5f * dt;
    last_ = at;
    seen_ = true;
    const float target = moving ? 1.f : 0.f;
    // At most 6 per second, so a full start or stop takes a sixth of a second.
    stride_ += std::clamp(target - stride_, -dt * 6.f, dt * 6.f);
    // Half a sine turn per step makes the absolute sine of the bob peak once a step.
    if (moving) phase_ += dt * stepsPerSecond * 3.14159265f;

    const float swing = std::sin(phase_) * stride_;
    if (model) model->transform().SetLocalPosition({0.f, std::fabs(std::sin(phase_)) * 0.5f * stride_, 0.f});
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.f : -1.f;
        if (legs[side]) legs[side]->transform().SetLocalEulerAngles({sign * swing * legSwing, 0.f, 0.f});
        if (arms[side]) arms[side]->transform().SetLocalEulerAngles({-sign * swing * armSwing, 0.f, 0.f});
    }
}

}  // namespace GamePlay
