#include "level/FigureWalk.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace GamePlay {

void FigureWalk::Update()
{
    if (!model) return;
    phase_ += engine::Time::deltaTime() * stepsPerSecond * 6.2831853f;
    const float bob = std::fabs(std::sin(phase_)) * 0.6f;
    const float sway = std::sin(phase_) * 6.f;
    model->transform().SetLocalPosition({0.f, bob, 0.f});
    model->transform().SetLocalEulerAngles({0.f, 0.f, sway});
}

}  // namespace GamePlay
