/*
 * Counts a level's moves and seconds down and shows them. Both counts live in the game manager,
 * not here: each setter writes the count there and then redraws its text from it. The clock is a
 * repeating call to Decrease_Time, found by the name that Awake exposes, with a slider tween
 * running beside it. Game() dereferences the manager's instance unchecked, so the manager has to
 * exist before any of the counting methods run.
 */
#include "play/MoveAndTimeController.h"

#include "flow/GameManager.h"
#include "flow/GameOver.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/GamePlayController.h"

namespace GamePlay {

using Manager::GameManager;

namespace {
GameManager& Game() { return *GameManager::Instance; }
}  // namespace

void MoveAndTimeController::Awake()
{
    Expose("Decrease_Time", [this] { Decrease_Time(); });
}

void MoveAndTimeController::Set_TargetMoves(int moves)
{
    Game().targetMoves = moves;
    Set_MoveText();
}

void MoveAndTimeController::Set_MoveText()
{
    if (moveText) moveText->SetText(std::to_string(Game().targetMoves) + " Moves");
}

void MoveAndTimeController::Set_TimerText(int time)
{
    Game().targetTime = time;
    Set_TimeText();
}

void MoveAndTimeController::Set_TimeText()
{
    if (timerText) timerText->SetText(GameManager::Int_To_Minute_Second_Time(Game().targetTime));
}

void MoveAndTimeController::Set_Slider()
{
    if (!timeSlider) return;
    timeSlider->SetMaxValue(static_cast<float>(Game().targetTime));
    timeSlider->SetMinValue(0.f);
    timeSlider->SetValue(timeSlider->maxValue());
}

void MoveAndTimeController::Decrease_Move()
{
    // The last move ends the level at once: going from 1 to 0 passes the check below in the same
    // call. A call at 0 ends it too, without the count turning negative.
    GameManager& game = Game();
    if (game.targetMoves > 0) {
        --game.targetMoves;
        Set_MoveText();
    }
    if (game.targetMoves <= 0)
        if (auto* screen = GamePlayController::Instance()) screen->Start_For_OutOfMove_GameOver();
}

void MoveAndTimeController::StartDecrease_Time()
{
    // The flag keeps a second start from adding another repeating call, which would take two
    // seconds off per second.
    if (!_isDecreaseTime) Start_CountDown();
}

void MoveAndTimeController::Start_CountDown()
{
    _isDecreaseTime = true;
    // The first second goes at once, the others every second after.
    Decrease_Time();
    InvokeRepeating("Decrease_Time", 1.f, 1.f);
    // A countdown stopped earlier left its slider tween paused, so it goes on from where it stood.
    if (_sliderAnim.IsActive()) {
        _sliderAnim.Play();
    } else if (timeSlider) {
        engine::Ref<engine::ui::Slider> slider = timeSlider;
        // Runs the slider down to 0 in the seconds left after the first one was taken. From 60,
        // targetTime is now 59, so bar and count both reach 0 after 59 seconds.
        _sliderAnim = engine::tween::To<float>([slider] { return slider ? slider->value() : 0.f; },
                                               [slider](const float& v) {
                                                   if (slider) slider->SetValue(v);
                                               },
                                               0.f, static_cast<float>(Game().targetTime))
                          .Ease(engine::tween::Ease::Linear)
                          .AutoKill(false)
                          .Link(gameObject());
    }
}

void MoveAndTimeController::Decrease_Time()
{
    GameManager& game = Game();
    if (game.targetTime > 0) {
        --game.targetTime;
        Set_TimeText();
    }
    if (game.targetTime <= 0) Manager::StartGameOver(0.1f, Manager::GameOverReason::OutOfTime);
}

void MoveAndTimeController::Stop_CountDown()
{
    // Clearing the flag lets StartDecrease_Time start the clock again.
    _isDecreaseTime = false;
    _sliderAnim.Pause();
    CancelInvoke("Decrease_Time");
}

}  // namespace GamePlay
