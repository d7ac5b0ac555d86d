#pragma once
// The exit trigger across the exit road: a car that passes it is gone, and the last one wins.
#include "platform/scene/Component.h"

namespace GamePlay {

class BarricadeColliderController : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace GamePlay
