#pragma once
// Where a swiped car will stop: three parallel rays from its footprint, along its centre line and
// its two long sides. When all three reach the road, the way out is clear.
#include "platform/scene/Component.h"

namespace GamePlay {

class VehicleController;

class VehicleMovementCheck : public engine::Component {
public:
    static constexpr float kRayLength = 500.f;

    engine::Ref<VehicleController> _vehicleController;

    void Start() override;
    // direction: (-1, 0, 0) or (1, 0, 0) for a horizontal car.
    void Check_For_LeftRight_Movement(const engine::Vec3& direction);
    // direction: (0, 0, 1) or (0, 0, -1) for a vertical car.
    void Check_For_UpDown_Movement(const engine::Vec3& direction);
    static bool Check_Colliding_Object_Road(const engine::GameObject& object) { return object.CompareTag("Road"); }

private:
    void Check(const engine::Vec3 (&origins)[3], const engine::Vec3& direction);
    VehicleController& Car();
};

}  // namespace GamePlay
