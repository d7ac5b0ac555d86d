#pragma once
// Cars, by length class; each copy is placed and dressed by the level generator.
#include <vector>

#include "level/LevelData.h"
#include "themes/AssetSpawner.h"

namespace AddressableManager {

struct CarDataForSet {
    int index = 0;  // the car's place in the level file's car list
    GamePlay::CarDataNew CarDataNew;
};

class CarSpawner : public AssetSpawner<CarSpawner, CarDataForSet> {
public:
    // X3, X4, X5.
    std::vector<engine::AssetReference> carReferences;

    void SpawnCar(const CarDataForSet& request);

protected:
    engine::Transform* ParentFor(const CarDataForSet& request) const override;
    void Setup(engine::GameObject& copy, const CarDataForSet& request) override;
};

}  // namespace AddressableManager
