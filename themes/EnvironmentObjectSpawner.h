#pragma once
// Inner obstacles (a random one of the theme's), border walls and wall corners.
#include <vector>

#include "themes/AssetSpawner.h"

namespace AddressableManager {

struct TransformData {
    engine::Vec3 Position{0.f};
    engine::Vec3 Rotation{0.f};  // Euler angles in degrees
    engine::Ref<engine::GameObject> Parent;
};

class EnvironmentObjectSpawner : public AssetSpawner<EnvironmentObjectSpawner, TransformData> {
public:
    std::vector<engine::AssetReference> environmentObjects;
    engine::AssetReference wallAssetReference;
    engine::AssetReference wallCornerAssetReference;

    void SpawnedEnvironmentObject(const TransformData& request);
    void SpawnWall(const TransformData& request);
    void SpawnWallCorner(const TransformData& request);

protected:
    engine::Transform* ParentFor(const TransformData& request) const override;
    void Setup(engine::GameObject& copy, const TransformData& request) override;
};

}  // namespace AddressableManager
