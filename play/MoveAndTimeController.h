#pragma once
// Shows the remaining moves and time of a limited level, spends moves, counts the seconds of a
// timed boss challenge down and ends the level when a limit is used up.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace GamePlay {

class MoveAndTimeController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> moveText;
    engine::Ref<engine::ui::Text> timerText;  // none on the regular-level panel
    engine::Ref<engine::ui::Slider> timeSlider;
    bool _isDecreaseTime = false;
    engine::tween::Tween _sliderAnim;

    void Awake() override;
    void OnEnable() override { _isDecreaseTime = false; }
    void OnDisable() override { _isDecreaseTime = false; }

    void Set_TargetMoves(int moves);
    void Set_MoveText();
    void Set_TimerText(int time);
    void Set_TimeText();
    void Set_Slider();
    void Decrease_Move();
    void StartDecrease_Time();
    void Start_CountDown();
    void Decrease_Time();
    void Stop_CountDown();
};

}  // namespace GamePlay
