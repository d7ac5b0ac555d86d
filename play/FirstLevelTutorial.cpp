/*
 * Leads the player through three cars with a looping hand. Start creates the hand and points it at
 * the current car. Each later IncreaseCarNumber moves it to the next car, and the call made at the
 * last car removes it.
 */
#include "play/FirstLevelTutorial.h"

#include "flow/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "play/VehicleController.h"

namespace GamePlay {

using engine::Vec3;
namespace tween = engine::tween;

void FirstLevelTutorial::Start()
{
    if (auto* game = Manager::GameManager::Instance.get())
        _hand = engine::Instantiate(game->tutorialHand, &game->gameObject().transform());
    ShowHandAt(carNumber);
}

void FirstLevelTutorial::OnDestroy()
{
    _moveAnim.Kill();
    if (_hand) engine::Destroy(_hand.get());
}

SwipeDirection FirstLevelTutorial::GetCarSwipe() const
{
    return _swipeDirections[static_cast<std::size_t>(std::min(carNumber, 2))];
}

void FirstLevelTutorial::ShowHandAt(int car)
{
    // The cars are looked up by object name, "0", "1" and "2", so renaming them in the level
    // leaves the hand where it was.
    engine::GameObject* object = engine::GameObject::Find(std::to_string(car));
    auto* vehicle = object ? object->GetComponent<VehicleController>() : nullptr;
    if (vehicle) HandAnimation(vehicle->GetHandPos());
}

void FirstLevelTutorial::HandAnimation(const Vec3& startPos)
{
    // The old loop must stop first, or it would go on moving the hand away from the new start.
    _moveAnim.Kill();
    if (!_hand) return;
    _hand->transform().SetPosition(startPos);
    Vec3 step{0.f};
    switch (GetCarSwipe()) {
    case SwipeDirection::Left: step = {-10, 0, 0}; break;
    case SwipeDirection::Right: step = {10, 0, 0}; break;
    case SwipeDirection::Up: step = {0, 0, 5}; break;
    default: break;
    }
    // For a left swipe the hand waits 0.5 s, slides 20 units towards -x in 1 s, then jumps back,
    // until the tween is killed.
    _moveAnim = tween::Sequence()
                    .AppendInterval(0.5f)
                    .Append(tween::Move(_hand->transform(), startPos + 2.f * step, 1.f).Ease(tween::Ease::Linear))
                    .Loops(-1, tween::LoopType::Restart)
                    .Link(*_hand);
}

void FirstLevelTutorial::IncreaseCarNumber()
{
    // carNumber goes 0, 1, 2 and stays at 2, so a further call ends the lesson instead of asking
    // for a fourth car.
    if (carNumber > 1) {
        _moveAnim.Kill();
        if (_hand) engine::Destroy(_hand.get());
        return;
    }
    ++carNumber;
    ShowHandAt(carNumber);
}

}  // namespace GamePlay
