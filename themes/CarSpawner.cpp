/*
 * Picks a template by the car's length class and hands the request to the shared spawner, which
 * calls back for the parent and, once a copy exists, for its setup.
 */
#include "themes/CarSpawner.h"

#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"
#include "platform/core/Errors.h"

namespace AddressableManager {

void CarSpawner::SpawnCar(const CarDataForSet& request)
{
    const int type = static_cast<int>(GamePlay::CarTypeOf(request.CarDataNew.Scale));
    if (type < 0 || type > 2) throw engine::OutOfRange("carType", type);
    // With fewer references than classes, a car of an unlisted class is skipped without a log
    // line.
    if (type >= static_cast<int>(carReferences.size())) return;
    const auto& reference = carReferences[static_cast<std::size_t>(type)];
    if (!KeyIsValid(reference)) return;
    SpawnObject(reference, request);
}

engine::Transform* CarSpawner::ParentFor(const CarDataForSet&) const
{
    auto* generator = GamePlay::LevelGenerator::Instance();
    return generator ? generator->Get_CarParent() : nullptr;
}

void CarSpawner::Setup(engine::GameObject& copy, const CarDataForSet& request)
{
    GamePlay::LevelGenerator::Instance()->SetCarData(copy, request);
}

}  // namespace AddressableManager
