#pragma once
// Pedestrians of the selected character theme; each copy gets its walking path.
#include <vector>

#include "level/LevelData.h"
#include "themes/AssetSpawner.h"

namespace AddressableManager {

struct CharecterData {
    std::vector<GamePlay::Float_Vector> pathData;
    engine::Ref<engine::GameObject> parent;
};

class CharecterSpawner : public AssetSpawner<CharecterSpawner, CharecterData> {
public:
    std::vector<engine::AssetReference> charecterReferences;

    // index: the character theme number, from 1.
    void SpawnCharecter(int index, const CharecterData& request);

protected:
    engine::Transform* ParentFor(const CharecterData& request) const override;
    void Setup(engine::GameObject& copy, const CharecterData& request) override;
};

}  // namespace AddressableManager
