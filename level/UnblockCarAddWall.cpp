/*
 * Rings a lot with walls and then opens the way out for one car. Add_Wall measures the lot's box
 * collider, lays the four straight sides through the spawner and finishes with AddCorner, which
 * reads the same bounds. CreatePath works on the result: it finds walls by tag, so the ring has to
 * be standing before it is called. It also needs the generator's challenge data, which names the
 * marked car.
 */
#include "level/UnblockCarAddWall.h"

#include <cmath>
#include <stdexcept>

#include "level/LevelGenerator.h"
#include "platform/physics/BoxCollider.h"
#include "play/VehicleController.h"
#include "themes/EnvironmentObjectSpawner.h"

namespace GamePlay {

using engine::Vec3;

namespace {
engine::Bounds LotBounds(engine::GameObject& lot)
{
    auto* collider = lot.GetComponent<engine::BoxCollider>();
    if (!collider) throw engine::NullReferenceError("The lot has no box collider");
    return collider->bounds();
}
}  // namespace

void UnblockCarAddWall::Add_Wall(engine::GameObject& lot)
{
    const engine::Bounds bounds = LotBounds(lot);
    const Vec3 min = bounds.min(), max = bounds.max();
    auto& spawner = *AddressableManager::EnvironmentObjectSpawner::Instance();
    // Pieces sit 10 units apart, with the first 10 in from the corner. A side from -30 to 30 gives
    // 60 / 10 - 1 = 5 pieces at -20, -10, 0, 10 and 20, leaving both ends to the corner pieces. A
    // side shorter than 20 gives zero or less, and the loops place nothing.
    const int nx = static_cast<int>(std::floor(std::fabs(min.x - max.x) / 10.f)) - 1;
    for (int i = 0; i < nx; ++i) spawner.SpawnWall({{min.x + 10 + 10.f * i, offSetInY, min.z}, {0, 90, 0}, nullptr});
    for (int i = 0; i < nx; ++i) spawner.SpawnWall({{min.x + 10 + 10.f * i, offSetInY, max.z}, {0, 90, 0}, nullptr});
    const int nz = static_cast<int>(std::floor(std::fabs(min.z - max.z) / 10.f)) - 1;
    for (int i = 0; i < nz; ++i) spawner.SpawnWall({{min.x, offSetInY, min.z + 10 + 10.f * i}, Vec3{0.f}, nullptr});
    for (int i = 0; i < nz; ++i) spawner.SpawnWall({{max.x, offSetInY, min.z + 10 + 10.f * i}, Vec3{0.f}, nullptr});
    AddCorner(lot);
}

void UnblockCarAddWall::AddCorner(engine::GameObject& lot)
{
    const engine::Bounds bounds = LotBounds(lot);
    const Vec3 min = bounds.min(), max = bounds.max();
    auto& spawner = *AddressableManager::EnvironmentObjectSpawner::Instance();
    spawner.SpawnWallCorner({{min.x, offSetInY, max.z}, {0, 180, 0}, nullptr});
    spawner.SpawnWallCorner({{max.x, offSetInY, max.z}, {0, -90, 0}, nullptr});
    spawner.SpawnWallCorner({{min.x, offSetInY, min.z}, {0, 90, 0}, nullptr});
    spawner.SpawnWallCorner({{max.x, offSetInY, min.z}, Vec3{0.f}, nullptr});
}

void UnblockCarAddWall::CreatePath()
{
    auto* generator = LevelGenerator::Instance();
    if (!generator || !generator->_UnblockCarChallengeData) throw std::logic_error("No unblock challenge is being built");
    const int marked = generator->_UnblockCarChallengeData->trueCarIndex;
    VehicleController* car = nullptr;
    // The first car carrying the marked number wins; with no match there is no row to open, so the
    // call throws.
    for (auto* candidate : engine::FindObjectsOfType<VehicleController>())
        if (candidate->carNumber == marked) {
            car = candidate;
            break;
        }
    if (!car)
        throw std::runtime_error("Unblock challenge " + generator->selectedFile + ": no car has the marked number " +
                                 std::to_string(marked));
    const float z0 = car->transform().position().z;
    for (auto* wall : engine::GameObject::FindGameObjectsWithTag("Wall")) {
        const Vec3 p = wall->transform().position();
        // Both z limits are exclusive. With the car at z = 5, walls right of x = 0 go when their z
        // lies between -10 and 20.
        if (z0 - 15 < p.z && p.z < z0 + 15 && p.x > 0) engine::Destroy(wall);
    }
    // The light is optional: without a template or a plane to measure, the gap stays open but
    // unlit.
    if (gapLight.empty() || !generator->plane) return;
    if (engine::GameObject* light = engine::Instantiate(
            gapLight, generator->obstacleObjectParent ? &generator->obstacleObjectParent->transform() : nullptr))
        light->transform().SetPosition({LotBounds(*generator->plane).max().x, offSetInY, z0});
}

}  // namespace GamePlay
