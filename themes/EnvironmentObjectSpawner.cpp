/*
 * Spawns scenery through the shared base class: a random entry of the obstacle list, or the fixed
 * wall and corner references. Setup then gives each kind of copy the same placing.
 */
#include "themes/EnvironmentObjectSpawner.h"

#include "platform/core/Random.h"

namespace AddressableManager {

void EnvironmentObjectSpawner::SpawnedEnvironmentObject(const TransformData& request)
{
    // With no obstacles there is nothing to draw from, so the request is dropped.
    if (environmentObjects.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(environmentObjects.size()));
    const auto& reference = environmentObjects[static_cast<std::size_t>(pick)];
    if (!KeyIsValid(reference)) return;
    SpawnObject(reference, request);
}

void EnvironmentObjectSpawner::SpawnWall(const TransformData& request) { SpawnObject(wallAssetReference, request); }

void EnvironmentObjectSpawner::SpawnWallCorner(const TransformData& request) { SpawnObject(wallCornerAssetReference, request); }

// Made at the top level and placed in world space, then attached.
engine::Transform* EnvironmentObjectSpawner::ParentFor(const TransformData&) const { return nullptr; }

// The order matters: the copy has no parent yet, so its local angles are also its world angles.
// Attaching it first would add the parent's rotation to them.
void EnvironmentObjectSpawner::Setup(engine::GameObject& copy, const TransformData& request)
{
    copy.transform().SetPosition(request.Position);
    copy.transform().SetLocalEulerAngles(request.Rotation);
    if (request.Parent) copy.transform().SetParent(&request.Parent->transform(), true);
}

}  // namespace AddressableManager
