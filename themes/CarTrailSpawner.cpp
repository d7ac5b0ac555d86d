/*
 * Spawns a trail for the selected trail theme: the saved number picks the reference, and the base
 * class calls back for the parent and the placing.
 */
#include "themes/CarTrailSpawner.h"

#include "themes/ThemeSavedDataManager.h"

namespace AddressableManager {

void CarTrailSpawner::SpawnCarTrail(const CarTrailDataForSet& request)
{
    // Theme numbers start at 1, so theme 3 reads entry 2. A number without an entry makes at()
    // throw, while an entry whose key is not valid is skipped quietly.
    const int index = ThemeSelection::ThemeSavedDataManager::TrailThemeNumber() - 1;
    const auto& reference = carTrailReference.at(static_cast<std::size_t>(index));
    if (!KeyIsValid(reference)) return;
    SpawnObject(reference, request);
}

engine::Transform* CarTrailSpawner::ParentFor(const CarTrailDataForSet& request) const
{
    return request.Parent ? &request.Parent->transform() : nullptr;
}

void CarTrailSpawner::Setup(engine::GameObject& copy, const CarTrailDataForSet& request)
{
    if (request.TrailTransform) copy.transform().SetPosition(request.TrailTransform->transform().position());
}

}  // namespace AddressableManager
