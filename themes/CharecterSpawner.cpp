/*
 * Spawns the walker of a numbered character theme under the requested parent and hands its path to
 * the controller on the copy.
 */
#include "themes/CharecterSpawner.h"

#include "play/MovingObstacleController.h"

namespace AddressableManager {

void CharecterSpawner::SpawnCharecter(int index, const CharecterData& request)
{
    // Index 1 reads entry 0. Index 0 becomes a huge unsigned value, so at() throws.
    SpawnObject(charecterReferences.at(static_cast<std::size_t>(index - 1)), request);
}

engine::Transform* CharecterSpawner::ParentFor(const CharecterData& request) const
{
    return request.parent ? &request.parent->transform() : nullptr;
}

void CharecterSpawner::Setup(engine::GameObject& copy, const CharecterData& request)
{
    if (auto* walker = copy.GetComponent<GamePlay::MovingObstacleController>()) walker->Set_Path(request.pathData);
}

}  // namespace AddressableManager
