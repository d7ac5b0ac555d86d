#pragma once
// One flying coin of a coin flight: a scatter near where it appeared, then the flight into the
// counter, and away.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace Screens {

class CoinMoveAnimation : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void Awake() override;
    void Move_To_Random_Position();
    void Move_To_Target(engine::ui::RectTransform& target);
    void Move_To_Target_WithPath();
    void Destroy_Coin();
    // The coin's position plus a random point of the unit disc (scaled by the flight's scatter
    // radius) in x and y.
    engine::Vec3 Get_Random_Pos() const;
};

}  // namespace Screens
