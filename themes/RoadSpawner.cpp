/*
 * Spawns the road piece of a given type under the level generator's road parent, then places it
 * and gives it the road material of the moment. Both singletons may be absent, and the piece is
 * spawned all the same.
 */
#include "themes/RoadSpawner.h"

#include "level/LevelGenerator.h"
#include "level/RoadController.h"
#include "platform/render/MeshRenderer.h"

namespace AddressableManager {

void RoadSpawner::SpawnRoad(const RoadDataForSet& request, int roadType)
{
    // A type outside the list is ignored, as is an entry without a valid key.
    if (roadType < 0 || roadType >= static_cast<int>(roadReference.size())) return;
    const auto& reference = roadReference[static_cast<std::size_t>(roadType)];
    if (!KeyIsValid(reference)) return;
    SpawnObject(reference, request);
}

engine::Transform* RoadSpawner::ParentFor(const RoadDataForSet&) const
{
    auto* generator = GamePlay::LevelGenerator::Instance();
    return generator ? generator->Get_RoadParent() : nullptr;
}

void RoadSpawner::Setup(engine::GameObject& copy, const RoadDataForSet& request)
{
    copy.transform().SetPosition(request.Position);
    copy.transform().SetLocalEulerAngles(request.Rotation);
    copy.transform().SetLocalScale(engine::Vec3{1.f});
    auto* road = GamePlay::RoadController::Instance();
    // Without a road controller the copy keeps the materials of its template.
    if (!road) return;
    // Renderers on child objects are included, so a piece made of several meshes gets one material
    // throughout.
    for (auto* renderer : copy.GetComponentsInChildren<engine::MeshRenderer>()) renderer->SetSharedMaterial(road->GetMaterial());
}

}  // namespace AddressableManager
