/*
 * Loads one car theme for the board and hands out body meshes and textured materials from it.
 * Set_Car_Data has to run first, because the mesh and material getters go through Theme(), which
 * throws while nothing is loaded. A car's colour also depends on the level data held by
 * LevelGenerator, so the cars must be known before materials are asked for.
 */
#include "level/GetCar.h"

#include <stdexcept>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"
#include "platform/core/Errors.h"
#include "themes/CarThemeColours.h"
#include "themes/ThemeSavedDataManager.h"

namespace GamePlay {

using Manager::CurrentChallengeType;

namespace {
CurrentChallengeType Mode()
{
    auto* game = Manager::GameManager::Instance.get();
    return game ? game->challengeType : CurrentChallengeType::Level;
}

// The colour of car `carId` among `colours`: its turn in the file, moved off it only to keep
// touching cars apart (themes/CarThemeColours.h).
std::size_t ColourOf(int carId, std::size_t colours)
{
    // The callers check that the texture list is not empty, which keeps this modulo from dividing
    // by zero. Car 7 among 5 colours gets turn 2.
    const std::size_t turn = static_cast<std::size_t>(carId) % colours;
    const auto* generator = LevelGenerator::Instance();
    if (!generator) return turn;
    const auto& cars = generator->_levelData.CarData;
    if (carId < 0 || static_cast<std::size_t>(carId) >= cars.size()) return turn;
    // The whole board is coloured on each call and one entry picked, so separate calls for
    // different cars agree with each other.
    std::vector<ThemeSelection::CarFootprint> footprints;
    for (const CarDataNew& car : cars)
        footprints.push_back({{car.Position.x, car.Position.z}, {car.Scale.x * 5.f, car.Scale.z * 5.f}});
    return static_cast<std::size_t>(
        ThemeSelection::ColourCars(footprints, static_cast<int>(colours))[static_cast<std::size_t>(carId)]);
}
}  // namespace

void GetCar::Set_Car_Data()
{
    int number = 1;
    switch (Mode()) {
    case CurrentChallengeType::Level:
    case CurrentChallengeType::BossChallenge: number = ThemeSelection::ThemeSavedDataManager::CarThemeNumber(); break;
    case CurrentChallengeType::UnblockChallenge: number = 1; break;
    default: throw engine::OutOfRange("challengeType", Mode());
    }
    // The result is stored before it is tested, so after a failed load Theme() throws as well.
    _carThemeData = ThemeSelection::CarThemeData::Load(number);
    if (!_carThemeData) throw std::runtime_error("Car theme " + ThemeSelection::CarThemeData::Path(number) + " cannot be used");
}

CarType GetCar::Get_CarType(const Float_Vector& footprint) { return CarTypeOf(footprint); }

const ThemeSelection::CarThemeData& GetCar::Theme() const
{
    if (!_carThemeData) throw std::logic_error("No car theme has been loaded for this board");
    return *_carThemeData;
}

engine::MeshRef GetCar::Get_Mesh(CarType type) const
{
    // The theme lists its meshes from the shortest class to the longest; at() throws when the list
    // is too short.
    const std::size_t index = type == CarType::X5 ? 2 : type == CarType::X4 ? 1 : 0;
    return Theme().mesh.at(index);
}

engine::MaterialRef GetCar::GetMaterial(int carId) const
{
    const auto& theme = Theme();
    if (theme.textures.empty()) throw std::out_of_range("The car theme has no textures");
    auto material = theme.material->Copy();
    if (Mode() != CurrentChallengeType::UnblockChallenge) {
        material->SetMainTexture(theme.textures.at(ColourOf(carId, theme.textures.size())));
    } else if (!theme.blockerTextures.empty()) {
        // The cars in the marked car's way wear muted colours, so the marked one stands out.
        material->SetMainTexture(theme.blockerTextures.at(ColourOf(carId, theme.blockerTextures.size())));
    } else {
        // Without muted textures every car gets texture 0, and the marked car still differs
        // because its own material takes texture 1.
        material->SetMainTexture(theme.textures.at(0));
    }
    return material;
}

engine::MaterialRef GetCar::GetUnblockCarUniqueMaterial() const
{
    auto material = Theme().material->Copy();
    material->SetMainTexture(Theme().textures.at(1));
    return material;
}

}  // namespace GamePlay
