#include "level/GetCar.h"

#include <stdexcept>

#include "flow/GameManager.h"
#include "level/LevelSelection.h"
#include "platform/core/Errors.h"
#include "themes/ThemeSavedDataManager.h"

namespace GamePlay {

using Manager::CurrentChallengeType;

namespace {
CurrentChallengeType Mode()
{
    auto* game = Manager::GameManager::Instance.get();
    return game ? game->challengeType : CurrentChallengeType::Level;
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
    const std::size_t index = type == CarType::X5 ? 2 : type == CarType::X4 ? 1 : 0;
    return Theme().mesh.at(index);
}

engine::MaterialRef GetCar::GetMaterial(int carId) const
{
    const auto& theme = Theme();
    if (theme.textures.empty()) throw std::out_of_range("The car theme has no textures");
    const bool unblock = Mode() == CurrentChallengeType::UnblockChallenge;
    const std::size_t k = unblock ? 0 : static_cast<std::size_t>(carId) % theme.textures.size();
    auto material = theme.material->Copy();
    material->SetMainTexture(theme.textures.at(k));
    return material;
}

engine::MaterialRef GetCar::GetUnblockCarUniqueMaterial() const
{
    auto material = Theme().material->Copy();
    material->SetMainTexture(Theme().textures.at(1));
    return material;
}

}  // namespace GamePlay
