#pragma once
// Walks the player through an unblock challenge's solution: a hand shows the car of each step and
// the way to swipe; only that swipe is taken, and the car moves exactly the step's distance.
#include <map>
#include <vector>

#include "platform/scene/SingletonComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "play/SwipeDirection.h"

namespace GamePlay {

class VehicleController;

class HintController : public engine::SingletonComponent<HintController> {
public:
    std::vector<SwipeDirection> _swipeDirections;
    std::vector<int> carOrder;
    std::vector<int> amountTomove;
    int carNumber = 0;
    std::map<int, engine::Ref<VehicleController>> vehicleIndexData;
    engine::Ref<engine::GameObject> _hand;
    engine::tween::Tween _moveAnim;
    engine::tween::Tween moveAnim;

    // One step of a hint moves the car this many world units per unit of its amount.
    static constexpr float kUnitsPerStep = 20.f;

    void Start() override;
    void OnDestroy() override;

    int Get_CurrentCarNumber() const;
    SwipeDirection GetCarSwipe() const;
    void VehicleAnimation(VehicleController& car);
    void IncreaseCarNumber(int swipedCarNumber);

private:
    void HandAnimation(const engine::Vec3& startPos);
};

}  // namespace GamePlay
