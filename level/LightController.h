#pragma once
// Lamps around the ground plane: one near each corner and evenly spaced ones along the sides.
#include <string>
#include <vector>

#include "platform/scene/SingletonComponent.h"
#include "platform/scene/GameObject.h"

namespace GamePlay {

class LightController : public engine::SingletonComponent<LightController> {
public:
    engine::Ref<engine::GameObject> blockPlane;
    std::string sideLamp;  // template path of the lamp
    float _distanceToMaintain = 150.f;

    void SetLamp();
    std::vector<engine::Vec3> GiveBetweenPosition(const engine::Vec3& pos1, const engine::Vec3& pos2) const;
    // The lamp positions for ground bounds min, max at height y, in placing order.
    std::vector<engine::Vec3> LampPositions(const engine::Vec3& min, const engine::Vec3& max, float y) const;
};

}  // namespace GamePlay
