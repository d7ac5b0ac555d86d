#pragma once
// The exit barrier's arm: lifts for a car coming down the exit road and drops behind it.
#include "platform/scene/SingletonComponent.h"
#include "platform/tween/Tween.h"

namespace GamePlay {

class BarricadeArmMovement : public engine::SingletonComponent<BarricadeArmMovement> {
public:
    float _time = 0.5f;
    engine::tween::Tween _open;
    engine::tween::Tween _close;

    void OpenBarricade();
    void Close_Barricade();
};

}  // namespace GamePlay
