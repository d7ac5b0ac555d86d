/*
 * Casts rays from a car's collider box and writes the outcome straight into its VehicleController.
 * The two public checks differ only in which box edges they take as side origins; both end in
 * Check, which records either the nearest hit or the OnPath state.
 */
#include "play/VehicleMovementCheck.h"

#include "platform/physics/Physics.h"
#include "play/VehicleController.h"

namespace GamePlay {

using engine::Vec3;

void VehicleMovementCheck::Start() { _vehicleController = GetComponent<VehicleController>(); }

// Looks the controller up on first use, so a check also works before Start has run.
VehicleController& VehicleMovementCheck::Car()
{
    if (!_vehicleController) _vehicleController = GetComponent<VehicleController>();
    return *_vehicleController;
}

void VehicleMovementCheck::Check_For_LeftRight_Movement(const Vec3& direction)
{
    const engine::Bounds b = Car()._boxCollider->bounds();
    const Vec3 c = b.center;
    // The side rays start at mid x on the smallest and largest z, because a horizontal car's long
    // sides run along x.
    const Vec3 origins[3] = {c, {c.x, c.y, b.min().z}, {c.x, c.y, b.max().z}};
    Check(origins, direction);
}

void VehicleMovementCheck::Check_For_UpDown_Movement(const Vec3& direction)
{
    const engine::Bounds b = Car()._boxCollider->bounds();
    const Vec3 c = b.center;
    const Vec3 origins[3] = {c, {b.min().x, c.y, c.z}, {b.max().x, c.y, c.z}};
    Check(origins, direction);
}

void VehicleMovementCheck::Check(const Vec3 (&origins)[3], const Vec3& direction)
{
    VehicleController& car = Car();
    auto cast = [&](int ray, engine::RaycastHit& hit) {
        return engine::Physics::Raycast(origins[ray], direction, hit, kRayLength);
    };
    auto isRoad = [](const engine::RaycastHit& hit) {
        const engine::GameObject* object = hit.gameObject();
        return object && Check_Colliding_Object_Road(*object);
    };
    float best = 1000.f;
    int roads = 0;
    engine::RaycastHit hit;
    if (cast(0, hit)) {
        roads = isRoad(hit) ? 1 : 0;
        if (hit.distance < 1000.f) {
            car.targetPos = hit.point;
            best = hit.distance;
        }
    }
    if (cast(1, hit)) {
        // Hits at distances 40, 25 and 60 leave the point of the 25 ray in targetPos.
        if (hit.distance < best) {
            car.targetPos = hit.point;
            best = hit.distance;
        }
        roads += isRoad(hit) ? 1 : 0;
    }
    if (cast(2, hit)) {
        // Two roads so far mean that the centre and the first side are both clear, so this ray
        // decides. The return skips the copy to collisionPos.
        if (roads > 1 && isRoad(hit)) {
            car._currentCarState = VehicleController::CarState::OnPath;
            return;
        }
        if (hit.distance < best) car.targetPos = hit.point;
    }
    car.collisionPos = car.targetPos;
}

}  // namespace GamePlay
