#pragma once
// The trail a car leaves on the road, of the selected trail theme.
#include <vector>

#include "themes/AssetSpawner.h"

namespace AddressableManager {

struct CarTrailDataForSet {
    engine::Ref<engine::GameObject> TrailTransform;  // where on the car the trail starts
    engine::Ref<engine::GameObject> Parent;          // the car
};

class CarTrailSpawner : public AssetSpawner<CarTrailSpawner, CarTrailDataForSet> {
public:
    std::vector<engine::AssetReference> carTrailReference;

    void SpawnCarTrail(const CarTrailDataForSet& request);

protected:
    engine::Transform* ParentFor(const CarTrailDataForSet& request) const override;
    void Setup(engine::GameObject& copy, const CarTrailDataForSet& request) override;
};

}  // namespace AddressableManager
