/*
 * Walks the player through a stored solution, one car move at a time. At start the steps become
 * three parallel lists of car, swipe and signed amount, all read through one step index. The hand
 * loops over the current car; an accepted move slides that car, and its completion advances the
 * index and moves the hand on. The last step goes through the normal move rules instead, then
 * removes the hand and tells the level generator.
 */
#include "play/HintController.h"

#include <cmath>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "play/VehicleController.h"

namespace GamePlay {

using engine::Vec3;
namespace tween = engine::tween;

namespace {

// The sign of the amount gives the direction and a reversed board flips it. A horizontal car with
// -2 goes left, but right when the board is reversed; with 2 it is the other way round.
SwipeDirection StepDirection(VehicleOrientation orientation, int amount, RotateType rotation)
{
    const bool negative = amount < 0;
    const bool mirrored = rotation == RotateType::Reverse;
    if (orientation == VehicleOrientation::Horizontal) return negative != mirrored ? SwipeDirection::Left : SwipeDirection::Right;
    return negative != mirrored ? SwipeDirection::Down : SwipeDirection::Up;
}

}  // namespace

void HintController::Start()
{
    auto* generator = LevelGenerator::Instance();
    _swipeDirections.clear();
    carOrder.clear();
    amountTomove.clear();
    for (auto* car : engine::FindObjectsOfType<VehicleController>()) vehicleIndexData[car->carNumber] = car;
    if (!generator || !generator->_UnblockCarChallengeData) return;
    for (const HintData& step : generator->_UnblockCarChallengeData->hintDataList) {
        const auto it = vehicleIndexData.find(step.index);
        // A step whose car is not found counts as vertical instead of being dropped, which keeps
        // the three lists the same length.
        const VehicleOrientation orientation =
            it != vehicleIndexData.end() && it->second ? it->second->Get_CurrentOrientation() : VehicleOrientation::Verticle;
        _swipeDirections.push_back(StepDirection(orientation, step.direction, generator->rotateType));
        carOrder.push_back(step.index);
        amountTomove.push_back(step.direction);
    }
    if (carOrder.empty()) return;
    auto* game = Manager::GameManager::Instance.get();
    if (!game) return;
    _hand = engine::Instantiate(game->tutorialHand, &game->gameObject().transform());
    const auto first = vehicleIndexData.find(carOrder.front());
    if (first != vehicleIndexData.end() && first->second) HandAnimation(first->second->GetHandPos());
}

void HintController::OnDestroy()
{
    // The tween moves the hand, so it is stopped before the hand is destroyed.
    _moveAnim.Kill();
    if (auto* generator = LevelGenerator::Instance()) generator->isHintTutorial = false;
    if (_hand) engine::Destroy(_hand.get());
    if (auto* screen = GamePlayController::Instance()) screen->Check_HintObj();
}

int HintController::Get_CurrentCarNumber() const
{
    // The member is the index of the current step, not a car's own number. Past the end, or with
    // no steps, the answer is -1.
    return carNumber < static_cast<int>(carOrder.size()) ? carOrder[static_cast<std::size_t>(carNumber)] : -1;
}

SwipeDirection HintController::GetCarSwipe() const
{
    return carNumber < static_cast<int>(_swipeDirections.size()) ? _swipeDirections[static_cast<std::size_t>(carNumber)]
                                                                 : SwipeDirection::None;
}

void HintController::HandAnimation(const Vec3& startPos)
{
    // The old loop goes first, or two tweens would pull the hand towards different cars.
    _moveAnim.Kill();
    if (!_hand) return;
    _hand->transform().SetPosition(startPos);
    const Vec3 end = startPos + GamePlayManager::Get_Direction_Vector(GetCarSwipe()) * 20.f;
    _moveAnim = tween::Sequence()
                    .AppendInterval(0.5f)
                    .Append(tween::Move(_hand->transform(), end, 1.f).Ease(tween::Ease::Linear))
                    .Loops(-1, tween::LoopType::Restart)
                    .Link(*_hand);
}

void HintController::VehicleAnimation(VehicleController& car)
{
    // A swipe during a running slide is ignored, so a step cannot be played twice.
    if (moveAnim.IsActive()) return;
    const SwipeDirection direction = GetCarSwipe();
    auto* manager = GamePlayManager::Instance();
    if (!manager) return;
    if (carNumber + 1 >= static_cast<int>(carOrder.size())) {
        // The last step's car slides out as usual.
        manager->MoveVehicle(car, direction);
        IncreaseCarNumber(car.carNumber);
        return;
    }
    // The direction already carries the sign, so only the size is used here. The time grows with
    // it, 3 steps taking 0.3 seconds, which keeps the speed constant.
    const int amount = std::abs(amountTomove[static_cast<std::size_t>(carNumber)]);
    const Vec3 end = car.transform().position() + GamePlayManager::Get_Direction_Vector(direction) * (kUnitsPerStep * amount);
    engine::Ref<VehicleController> target(&car);
    // Both objects can be gone before the slide ends, so the callback holds guarded references and
    // checks them.
    engine::Ref<HintController> self(this);
    moveAnim = tween::Move(car.transform(), end, static_cast<float>(amount) / 10.f)
                   .Ease(tween::Ease::Linear)
                   .OnComplete([self, target, direction] {
                       if (!self || !target) return;
                       if (auto* rules = GamePlayManager::Instance()) rules->Do_Shake(*target, direction, false);
                       // Cleared before advancing, so the next step starts with no slide recorded.
                       self->moveAnim = {};
                       self->IncreaseCarNumber(target->carNumber);
                   })
                   .Link(car.gameObject());
}

void HintController::IncreaseCarNumber(int swipedCarNumber)
{
    // Only the car of the current step advances the sequence; a report from another car changes
    // nothing.
    if (swipedCarNumber != Get_CurrentCarNumber()) return;
    if (carNumber + 1 < static_cast<int>(carOrder.size())) {
        ++carNumber;
        const auto next = vehicleIndexData.find(carOrder[static_cast<std::size_t>(carNumber)]);
        if (next != vehicleIndexData.end() && next->second) HandAnimation(next->second->GetHandPos());
        return;
    }
    // On the last step the index stays where it is, and the hint ends here.
    if (_hand) engine::Destroy(_hand.get());
    if (auto* generator = LevelGenerator::Instance()) generator->UnlockCarRemoveHint();
}

}  // namespace GamePlay
