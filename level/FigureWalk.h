#pragma once
// The walking look of a pedestrian figure: its model bobs and sways while it walks.
#include "platform/scene/Component.h"

namespace GamePlay {

class FigureWalk : public engine::Component {
public:
    engine::Ref<engine::GameObject> model;
    float stepsPerSecond = 2.f;

    void Update() override;

private:
    float phase_ = 0.f;
};

}  // namespace GamePlay
