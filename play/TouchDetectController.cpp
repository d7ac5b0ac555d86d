/*
 * Turns a press and a release of the pointer into a swipe of one car. Press casts a ray through
 * the pointer and keeps the vehicle it hits with the press point; Release checks that this car may
 * move, works out the direction and hands it on. A running hint takes the swipe itself, while a
 * tutorial merely filters it before the game-play manager moves the car. currentSwipeDirection
 * stays set after the release, because VehicleController reads it through Inst during the slide.
 */
#include "play/TouchDetectController.h"

#include <cmath>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/ads/MobileAds.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SingletonComponent.h"
#include "play/FirstLevelTutorial.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "play/HintController.h"
#include "play/VehicleController.h"

namespace GamePlay {

using engine::Vec3;

namespace {

bool HintRuns()
{
    auto* generator = LevelGenerator::Instance();
    return generator && generator->isHintTutorial;
}

Vec3 Pointer()
{
    const engine::Vec2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0.f};
}

}  // namespace

void TouchDetectController::Awake() { engine::TakeOverInstance(Inst, *this); }

void TouchDetectController::Update()
{
    // Without a press or a release a frame can at most drop a held car under an advertisement;
    // the move check below reads the store, too costly to ask for nothing every frame.
    if (!engine::Input::GetMouseButtonDown(0) && !engine::Input::GetMouseButtonUp(0) &&
        (!_clickedObject || !engine::ads::IsShowingFullScreenAd()))
        return;
    auto* game = Manager::GameManager::Instance.get();
    if (!game || !game->isGameStart || !GamePlayController::Exists() || !GamePlayManager::Is_Move_Available()) return;
    // The pointer belongs to a full-screen advertisement while one is up.
    if (engine::ads::IsShowingFullScreenAd()) {
        // Forgetting the car here means that a release after the advertisement finds nothing to
        // swipe.
        Set_ClickedObjectNull();
        return;
    }
    // A press and a release in the same frame are both handled, press first; a press that a
    // hint refuses ends the frame's processing.
    if (engine::Input::GetMouseButtonDown(0) && !Press()) return;
    if (engine::Input::GetMouseButtonUp(0) && _clickedObject) Release();
}

bool TouchDetectController::Press()
{
    engine::Camera* camera = mainCam ? mainCam.get() : engine::Camera::main();
    if (!camera) return true;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) return true;
    engine::GameObject* object = hit.gameObject();
    if (!object || !object->CompareTag("Vehicle")) return true;
    auto* car = object->GetComponent<VehicleController>();
    // The refusal comes before anything is stored, so a car that isn't the hint's current one
    // never becomes the held car.
    if (car && HintRuns() && !IsCurrentTutorialCar(*car)) return false;
    _startPos = Pointer();
    _clickedObject = object;
    return true;
}

void TouchDetectController::Release()
{
    auto* car = _clickedObject->GetComponent<VehicleController>();
    if (!car) return;
    if (HintRuns() && !IsCurrentTutorialCar(*car)) return;
    // All refusals come before the direction is decided. A refused release thus leaves
    // currentSwipeDirection alone, which a car still sliding reads when it arrives.
    if (car->Is_Moving_In_Field()) return;
    if (car->Get_Current_CarState() != VehicleController::CarState::OnField) return;
    if (Is_Any_Other_Vehicle_Move_OtherDirection(*car)) return;

    _endPos = Pointer();
    Decide_Swipe_Direction(_startPos, _endPos);
    // While a hint runs, no swipe gets through to MoveVehicle: a matching one is played by the
    // hint, any other is dropped.
    if (HintRuns()) {
        auto* hint = HintController::Instance();
        if (hint && currentSwipeDirection == hint->GetCarSwipe()) hint->VehicleAnimation(*car);
        return;
    }
    auto* generator = LevelGenerator::Instance();
    if (generator && generator->isTutorial) {
        auto* tutorial = FirstLevelTutorial::Instance();
        if (tutorial && currentSwipeDirection != tutorial->GetCarSwipe()) return;
    }
    // None means the pointer hardly moved, so a tap moves no car.
    if (currentSwipeDirection != SwipeDirection::None)
        if (auto* manager = GamePlayManager::Instance()) manager->MoveVehicle(*car, currentSwipeDirection);
}

void TouchDetectController::Decide_Swipe_Direction(const Vec3& start, const Vec3& end)
{
    const Vec3 d = end - start;
    // Offsets are in screen pixels. An offset of (1, 2) is about 2.24 long, under the limit of 3,
    // and counts as a tap; the held car is let go.
    if (glm::dot(d, d) < 1e-10f || glm::length(d) < kMinSwipePixels) {
        _clickedObject.Reset();
        currentSwipeDirection = SwipeDirection::None;
        return;
    }
    // The longer axis wins: (-40, 25) is Left. Equal lengths fall to the vertical branch, so (30,
    // 30) is Up.
    if (std::fabs(d.x) > std::fabs(d.y)) currentSwipeDirection = d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    else currentSwipeDirection = d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

// Tells whether a sliding car could get in the way of this one. The caller has already turned away
// a car that is itself moving, so the car doesn't match its own entry in the list.
bool TouchDetectController::Is_Any_Other_Vehicle_Move_OtherDirection(const VehicleController& car) const
{
    auto* generator = LevelGenerator::Instance();
    if (!generator) return false;
    const Vec3 p = car.transform().position();
    for (const auto& ref : generator->vehicleControllers) {
        const VehicleController* other = ref.get();
        if (!other || !other->Is_Moving_In_Field()) continue;
        // Cars of the other orientation cross this one's line, so one of them in motion is enough
        // to refuse.
        if (other->Get_CurrentOrientation() != car.Get_CurrentOrientation()) return true;
        const Vec3 q = other->transform().position();
        const bool vertical = car.Get_CurrentOrientation() == VehicleOrientation::Verticle;
        // Parallel cars are compared across their direction of travel. Two vertical cars at x = 10
        // and x = 11.5 are 1.5 apart and share a lane; at 10 and 14 both may move.
        if (std::fabs(vertical ? p.x - q.x : p.z - q.z) < 2.f) return true;
    }
    return false;
}

bool TouchDetectController::IsCurrentTutorialCar(const VehicleController& car)
{
    auto* hint = HintController::Instance();
    // Without a hint controller no car matches, so during a hint every car is refused.
    return hint && car.carNumber == hint->Get_CurrentCarNumber();
}

}  // namespace GamePlay
