/*
 * Measures what a swipe would do to a car by casting rays through the physics scene, and compares
 * ground with the pedestrians' boxes. WayOf gives the ground a car would cover; the bounds from
 * WalkingPedestrians can then be tested against it with AnyNear or AnySquarelyIn. LaneCrossesAWalk
 * looks at the walkers' paths instead of their present positions. Nothing is cached, so a result
 * holds only for the moment of the call.
 */
#include "tools/autoplay/CarWays.h"

#include <algorithm>
#include <cmath>

#include "level/LevelGenerator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "play/GamePlayManager.h"
#include "play/MovingObstacleController.h"
#include "play/VehicleController.h"
#include "play/VehicleMovementCheck.h"

namespace autoplay {

using engine::Vec3;
using GamePlay::SwipeDirection;
using GamePlay::VehicleController;

namespace {

bool IsHorizontal(const VehicleController& car)
{
    return car.Get_CurrentOrientation() == GamePlay::VehicleOrientation::Horizontal;
}

// The nearest thing a ray meets, the car itself left out (the game takes the car off the ray's
// layers while it looks).
std::optional<engine::RaycastHit> FirstHit(const Vec3& origin, const Vec3& direction, const VehicleController& car)
{
    // Takes the first hit outside the car, so it depends on RaycastAll listing hits from near to
    // far. None means that nothing else was met within kRayLength.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, direction, GamePlay::VehicleMovementCheck::kRayLength)) {
        const engine::GameObject* object = hit.gameObject();
        if (object && object->transform().IsChildOf(car.transform())) continue;
        return hit;
    }
    return std::nullopt;
}

}  // namespace

bool InTheLot(const VehicleController& car)
{
    return !car.gameObject().pendingDestroy && car.Get_Current_CarState() == VehicleController::CarState::OnField;
}

std::vector<VehicleController*> CarsInTheLot(const GamePlay::LevelGenerator& generator)
{
    std::vector<VehicleController*> cars;
    for (const auto& car : generator.vehicleControllers)
        if (car && InTheLot(*car)) cars.push_back(car.get());
    return cars;
}

VehicleController* CarInTheLot(const GamePlay::LevelGenerator& generator, const std::string& name)
{
    for (VehicleController* car : CarsInTheLot(generator))
        if (car->gameObject().name() == name) return car;
    return nullptr;
}

std::array<SwipeDirection, 2> SwipesAlong(const VehicleController& car)
{
    if (IsHorizontal(car)) return {SwipeDirection::Left, SwipeDirection::Right};
    return {SwipeDirection::Down, SwipeDirection::Up};
}

std::optional<CarWay> WayOf(const VehicleController& car, SwipeDirection direction)
{
    const bool alongX = direction == SwipeDirection::Left || direction == SwipeDirection::Right;
    const bool alongZ = direction == SwipeDirection::Up || direction == SwipeDirection::Down;
    // A swipe must run along the car's axis: Left on a vertical car gives alongX true against
    // IsHorizontal false, hence no way.
    if (!car._boxCollider || (!alongX && !alongZ) || alongX != IsHorizontal(car)) return std::nullopt;
    const engine::Bounds b = car._boxCollider->bounds();
    const Vec3 c = b.center;
    const Vec3 d = GamePlay::GamePlayManager::Get_Direction_Vector(direction);
    // One ray starts at the centre and two at the long sides, so an obstacle that overlaps only
    // one edge of the lane is still met.
    const Vec3 origins[3] = {c, alongX ? Vec3{c.x, c.y, b.min().z} : Vec3{b.min().x, c.y, c.z},
                             alongX ? Vec3{c.x, c.y, b.max().z} : Vec3{b.max().x, c.y, c.z}};
    CarWay way;
    int roads = 0;
    float nearest = GamePlay::VehicleMovementCheck::kRayLength;
    for (const Vec3& origin : origins) {
        const auto hit = FirstHit(origin, d, car);
        if (!hit) continue;
        nearest = std::min(nearest, hit->distance);
        const engine::GameObject* object = hit->gameObject();
        roads += object && GamePlay::VehicleMovementCheck::Check_Colliding_Object_Road(*object) ? 1 : 0;
    }
    // A single ray that meets an obstacle, or nothing, is enough to keep this false.
    way.leaves = roads == 3;
    const float half = alongX ? b.extents.x : b.extents.z;
    // Rays start at the middle of the car, so its front half is taken off: a hit at 12 with a half
    // length of 2 leaves 10 to travel. A hit closer than the half length gives 0.
    way.travel = std::max(0.f, nearest - half);
    // The car's place, stretched to where it would stop.
    way.sweep = b;
    way.sweep.Encapsulate(engine::Bounds(b.center + d * way.travel, b.size()));
    return way;
}

std::vector<engine::Bounds> WalkingPedestrians()
{
    std::vector<engine::Bounds> bodies;
    for (auto* walker : engine::FindObjectsOfType<GamePlay::MovingObstacleController>()) {
        if (walker->_isCollided || walker->gameObject().pendingDestroy) continue;
        if (auto* box = walker->GetComponent<engine::BoxCollider>()) bodies.push_back(box->bounds());
    }
    return bodies;
}

bool LaneCrossesAWalk(const VehicleController& car)
{
    if (!car._boxCollider) return false;
    const engine::Bounds b = car._boxCollider->bounds();
    const bool alongX = IsHorizontal(car);
    for (auto* walker : engine::FindObjectsOfType<GamePlay::MovingObstacleController>()) {
        if (walker->_isCollided || walker->gameObject().pendingDestroy) continue;
        const auto* box = walker->GetComponent<engine::BoxCollider>();
        // Half widths of car and walker added up: with 1 and 0.5, a path point nearer than 1.5 to
        // the lane's centre line counts. A walker without a box adds 0.
        const float reach =
            (alongX ? b.extents.z : b.extents.x) + (box ? (alongX ? box->bounds().extents.z : box->bounds().extents.x) : 0.f);
        for (const Vec3& point : walker->_listPathData)
            if (std::abs(alongX ? point.z - b.center.z : point.x - b.center.x) < reach) return true;
    }
    return false;
}

bool AnyNear(const std::vector<engine::Bounds>& bodies, const engine::Bounds& area, float margin)
{
    for (const engine::Bounds& body : bodies) {
        // Distance between the faces on each axis, negative where they overlap: centres 5 apart
        // with extents 1 and 2 give 2. Both x and z must be under the margin; height is ignored.
        const Vec3 gap = glm::abs(body.center - area.center) - body.extents - area.extents;
        if (gap.x < margin && gap.z < margin) return true;
    }
    return false;
}

bool AnySquarelyIn(const std::vector<engine::Bounds>& bodies, const engine::Bounds& area)
{
    // For an area with extents 10 by 1, half the narrow one is taken off both: the body's centre
    // may be up to 9.5 off lengthwise but only 0.5 across, plus 0.01 of tolerance.
    for (const engine::Bounds& body : bodies) {
        const Vec3 off = glm::abs(body.center - area.center);
        // The centre inside, a good part of the body across the area's narrow side.
        const float slackX = area.extents.x - std::min(area.extents.x, area.extents.z) * 0.5f;
        const float slackZ = area.extents.z - std::min(area.extents.x, area.extents.z) * 0.5f;
        if (off.x <= std::max(slackX, 0.f) + 0.01f && off.z <= std::max(slackZ, 0.f) + 0.01f) return true;
    }
    return false;
}

}  // namespace autoplay
