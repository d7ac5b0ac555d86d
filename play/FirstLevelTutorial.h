#pragma once
// The first level teaches the swipe: car 0 to the left, car 1 to the right, car 2 up, each shown
// by a pointing hand; other directions are refused meanwhile.
#include <vector>

#include "platform/scene/SingletonComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "play/SwipeDirection.h"

namespace GamePlay {

class FirstLevelTutorial : public engine::SingletonComponent<FirstLevelTutorial> {
public:
    std::vector<SwipeDirection> _swipeDirections{SwipeDirection::Left, SwipeDirection::Right, SwipeDirection::Up};
    int carNumber = 0;
    engine::Ref<engine::GameObject> _hand;
    engine::tween::Tween _moveAnim;

    void Start() override;
    void OnDestroy() override;

    SwipeDirection GetCarSwipe() const;
    void IncreaseCarNumber();

private:
    void HandAnimation(const engine::Vec3& startPos);
    void ShowHandAt(int car);
};

}  // namespace GamePlay
