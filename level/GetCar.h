#pragma once
// Dresses the cars: the board's car theme, the length class from the footprint, the body mesh and
// a material of each car's own.
#include <optional>

#include "platform/scene/SingletonComponent.h"
#include "level/LevelData.h"
#include "themes/CarThemeData.h"

namespace GamePlay {

class GetCar : public engine::SingletonComponent<GetCar> {
public:
    std::optional<ThemeSelection::CarThemeData> _carThemeData;

    // Loads the car theme of the board: the selected one, theme 1 in unblock challenges.
    void Set_Car_Data();
    static CarType Get_CarType(const Float_Vector& footprint);
    engine::MeshRef Get_Mesh(CarType type) const;
    engine::MaterialRef GetMaterial(int carId) const;
    engine::MaterialRef GetUnblockCarUniqueMaterial() const;

private:
    const ThemeSelection::CarThemeData& Theme() const;
};

}  // namespace GamePlay
