#pragma once
// Road pieces: 0 straight, 1 corner, 2 the corner where the exit road leaves the ring.
#include <vector>

#include "themes/AssetSpawner.h"

namespace AddressableManager {

struct RoadDataForSet {
    engine::Vec3 Position{0.f};
    engine::Vec3 Rotation{0.f};  // Euler angles in degrees
};

class RoadSpawner : public AssetSpawner<RoadSpawner, RoadDataForSet> {
public:
    std::vector<engine::AssetReference> roadReference;

    void SpawnRoad(const RoadDataForSet& request, int roadType);

protected:
    engine::Transform* ParentFor(const RoadDataForSet& request) const override;
    void Setup(engine::GameObject& copy, const RoadDataForSet& request) override;
};

}  // namespace AddressableManager
