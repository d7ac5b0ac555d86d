/*
 * Takes one car from its parking place to the road. Set_Target has the movement check look along
 * the swipe and slides the car to targetPos; OnReachBoundary then either plays a crash, if the car
 * is still OnField, or starts polling for a gap in the traffic, if it is OnPath. Once a gap is
 * found, _canMove is set and Exit hands the car to the game-play manager. Cars find each other
 * through the level generator's list, which each joins in StartRoutine and leaves in OnDestroy.
 */
#include "play/VehicleController.h"

#include "flow/GameManager.h"
#include "flow/GameOver.h"
#include "level/LevelGenerator.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tweens.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "play/HintController.h"
#include "play/TouchDetectController.h"
#include "play/VehicleMovementCheck.h"
#include "sound/HapticSoundController.h"
#include "sound/SoundManager.h"
#include "themes/CarTrailSpawner.h"

namespace GamePlay {

using engine::Vec3;

namespace {

void Play(const std::string& id)
{
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play(id);
}

// This is the latest swipe on the lot, which may belong to another car by the time it is read.
SwipeDirection CurrentSwipe()
{
    return TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection : SwipeDirection::None;
}

}  // namespace

const char* ToString(VehicleController::CarState state)
{
    switch (state) {
    case VehicleController::CarState::OnField: return "OnField";
    case VehicleController::CarState::OnPath: return "OnPath";
    case VehicleController::CarState::Exit: return "Exit";
    }
    throw engine::OutOfRange("carState", state);
}

void VehicleController::Awake()
{
    // The repeating calls below use these names, so each string must match its counterpart
    // exactly.
    Expose("Check_All_Car_Passed", [this] { Check_All_Car_Passed(); });
    Expose("InvokeShake", [this] { InvokeShake(); });
}

void VehicleController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine VehicleController::StartRoutine()
{
    if (auto* generator = LevelGenerator::Instance()) generator->vehicleControllers.push_back(this);
    _boxCollider = GetComponent<engine::BoxCollider>();
    co_await engine::WaitForSeconds(0.1f);
    _vehicleMovementCheck = GetComponent<VehicleMovementCheck>();
    Set_HalfLength();
    StartCoroutine(RefreshCollider());
}

engine::Routine VehicleController::RefreshCollider()
{
    if (!_boxCollider) co_return;
    _boxCollider->SetEnabled(false);
    co_await engine::WaitForEndOfFrame{};
    // The collider may have been destroyed during the wait, so it is tested again.
    if (_boxCollider) _boxCollider->SetEnabled(true);
}

void VehicleController::OnDestroy()
{
    // Drops this car and also any entries whose car is already gone. It comes before the engine
    // sound check, which then finds the list without this car.
    if (auto* generator = LevelGenerator::Instance())
        std::erase_if(generator->vehicleControllers,
                      [this](const engine::Ref<VehicleController>& car) { return !car || car.get() == this; });
    GamePlayManager::Check_For_Stop_CarEngine_Sound(*this);
}

void VehicleController::Set_HalfLength()
{
    if (!_boxCollider) return;
    const Vec3 extents = _boxCollider->bounds().extents;
    // Extents are half sizes, so this is half the car's length along its travel axis: z for a
    // vertical car, x for a horizontal one. It needs the orientation to be set already.
    _halfLength = _currentVehicleOrientation == VehicleOrientation::Verticle ? extents.z : extents.x;
}

void VehicleController::Set_Target()
{
    // A copy is kept because InvokeShake repeats every second while the car waits, and a swipe of
    // another car would change the shared direction meanwhile.
    _swipeDirectionContinuous = CurrentSwipe();
    // Off the obstacle layer during the check, so that rays which skip this layer don't stop at
    // the car's own collider. The layer set after the switch makes it an obstacle to others again.
    gameObject().SetLayer(engine::Layers::IgnoreRaycast);
    // StartRoutine fetches this component only after 0.1 seconds, so a move that comes sooner has
    // to fetch it here.
    if (!_vehicleMovementCheck) _vehicleMovementCheck = GetComponent<VehicleMovementCheck>();
    if (!_boxCollider) _boxCollider = GetComponent<engine::BoxCollider>();
    switch (_lastSwipeDirection) {
    case SwipeDirection::Left:
    case SwipeDirection::Right:
        _vehicleMovementCheck->Check_For_LeftRight_Movement(GamePlayManager::Get_Direction_Vector(_lastSwipeDirection));
        break;
    case SwipeDirection::Up:
    case SwipeDirection::Down:
        _vehicleMovementCheck->Check_For_UpDown_Movement(GamePlayManager::Get_Direction_Vector(_lastSwipeDirection));
        break;
    case SwipeDirection::None: break;
    default: throw engine::OutOfRange("lastSwipeDirection", _lastSwipeDirection);
    }
    gameObject().SetLayer(engine::Layers::Obstacle);

    const Vec3 p = transform().position();
    // Keeping the car's own height makes the slide level.
    targetPos.y = p.y;
    // The point before the length offset is kept, since Check_All_Car_Passed looks up the nearest
    // road point from it.
    _pathCheckTargetPos = targetPos;
    targetPos += GamePlayManager::Get_OffSet(_halfLength);
    targetPos = GamePlayManager::Set_TargetPos_X_Or_Z(targetPos, p);

    const float seconds = GamePlayManager::Calculate_InParking_Speed(glm::distance(p, targetPos));
    engine::Ref<VehicleController> self(this);
    _infieldMove = engine::tween::Move(transform(), targetPos, seconds)
                       .Ease(engine::tween::Ease::Linear)
                       .OnUpdate([self] {
                           if (self) self->_isMovingInField = true;
                       })
                       .OnComplete([self] {
                           if (self) self->OnReachBoundary();
                       })
                       .Link(gameObject());

    if (_currentCarState == CarState::OnPath) {
        if (auto* sound = Audio::SoundManager::inst.get()) {
            sound->Play("CarDrift");
            // The engine loop is shared by all cars, so it is started only if it isn't already
            // playing.
            if (!sound->Get_Is_Playing_Sound("CarEngine")) sound->Play("CarEngine", true, 0.f);
        }
    }
}

// Runs when the slide ends. The state tells what stopped the car: OnPath means the edge of the
// lot, OnField an obstacle. A car in Exit is left alone, without the step back or the hint's
// advance below.
void VehicleController::OnReachBoundary()
{
    switch (_currentCarState) {
    case CarState::Exit: return;
    case CarState::OnPath:
        // Asks for a gap at once and then every 0.3 seconds, until the check cancels itself.
        InvokeRepeating("Check_All_Car_Passed", 0.f, 0.3f);
        if (auto* screen = GamePlayController::Instance()) screen->Check_Stop_Time_CountDown();
        _isMovingInField = false;
        break;
    case CarState::OnField:
        if (auto* haptics = Audio::HapticSoundController::Instance()) haptics->HapticSoundMedium();
        Play("CarHitDefault");
        if (engine::Random::Range(0, 3) != 0) Play("CarHit " + std::to_string(engine::Random::Range(0, 5)));
        if (auto* manager = GamePlayManager::Instance()) manager->Do_Shake(*this, CurrentSwipe(), true);
        if (auto* generator = LevelGenerator::Instance()) generator->Make_Collision_Effect(collisionPos);
        break;
    }
    After_Collision_Set_Position();
    auto* generator = LevelGenerator::Instance();
    if (generator && generator->isHintTutorial)
        if (auto* hint = HintController::Instance()) hint->IncreaseCarNumber(carNumber);
}

// Sets the car one unit short of its target, against the swipe: a swipe to the right with a target
// x of 30 leaves it at 29. The other horizontal axis keeps its present value.
void VehicleController::After_Collision_Set_Position()
{
    const Vec3 p = transform().position();
    switch (_lastSwipeDirection) {
    case SwipeDirection::Left: transform().SetPosition({targetPos.x + 1, targetPos.y, p.z}); break;
    case SwipeDirection::Right: transform().SetPosition({targetPos.x - 1, targetPos.y, p.z}); break;
    case SwipeDirection::Up: transform().SetPosition({p.x, targetPos.y, targetPos.z - 1}); break;
    case SwipeDirection::Down: transform().SetPosition({p.x, targetPos.y, targetPos.z + 1}); break;
    case SwipeDirection::None: break;
    }
}

// Lets the car onto the road once no other car is near its entry point. Nearness is measured in
// indices of road points, not in distance.
void VehicleController::Check_All_Car_Passed()
{
    if (_canMove) {
        CancelInvoke("Check_All_Car_Passed");
        return;
    }
    auto* generator = LevelGenerator::Instance();
    if (!generator) return;
    const int k = generator->Get_Nearest_PathPoint_Index(_pathCheckTargetPos);
    VehicleController* blocker = nullptr;
    for (const auto& ref : generator->vehicleControllers) {
        VehicleController* other = ref.get();
        // Cars that are still waiting have _canMove unset and don't count as traffic, so two cars
        // waiting at the edge can't hold each other up.
        if (!other || other == this || !other->_canMove) continue;
        if (other->_currentCarState != CarState::OnPath && other->_currentCarState != CarState::Exit) continue;
        const int j = generator->Get_Nearest_PathPoint_Index(other->transform().position());
        // The window reaches further back than ahead: for an entry at index 20, a car at any index
        // from 7 to 25 blocks.
        if (k - 13 <= j && j <= k + 5) {
            blocker = other;
            break;
        }
    }
    if (blocker) {
        _canMove = false;
        // The horn and the start of the shaking belong to the first blocked check. Without the
        // flag each poll, every 0.3 seconds, would start the shaking again.
        if (_isOneTimeShakeOnBoundary) {
            SwipeAnimationContinuous();
            auto* manager = GamePlayManager::Instance();
            if (manager) manager->Do_Rotate(gameObject(), CurrentSwipe(), false);
            Play("CarHorn");
            if (manager && engine::Random::Range(0, 2) == 0)
                manager->Set_Emoji_For_Car(blocker->gameObject(), EmojiCarType::OutSideCar);
            _isOneTimeShakeOnBoundary = false;
        }
        return;
    }
    CancelInvoke("InvokeShake");
    // Set before Exit so that the polls of other waiting cars count this one as traffic from now
    // on.
    _canMove = true;
    Exit();
    gameObject().SetLayer(engine::Layers::IgnoreRaycast);
    CancelInvoke("Check_All_Car_Passed");
}

void VehicleController::SwipeAnimationContinuous() { InvokeRepeating("InvokeShake", 0.f, 1.f); }

void VehicleController::InvokeShake()
{
    auto* manager = GamePlayManager::Instance();
    if (!manager) return;
    if (engine::Random::Range(0, 2) == 0) manager->Set_Emoji_For_Car(gameObject(), EmojiCarType::WaitCar);
    manager->Do_Shake(*this, _swipeDirectionContinuous, false);
}

void VehicleController::Exit()
{
    if (_currentCarState != CarState::OnPath) return;
    if (auto* manager = GamePlayManager::Instance()) manager->Start_Exit_Car(*this, Get_Car_Reverse_Or_Not(targetPos));
}

// Tells whether the car has to leave backwards. The vector runs from the point to the car, so a
// car facing the point gives about 180 degrees. With the point at x = 30 and the car at 29, facing
// +x gives 180 and false, facing -x gives 0 and true.
bool VehicleController::Get_Car_Reverse_Or_Not(const Vec3& point) const
{
    const Vec3 v = transform().position() - point;
    const Vec3 forward = transform().forward();
    const float lengths = glm::length(v) * glm::length(forward);
    // A car standing on the point has no direction to compare, and the division below would be by
    // zero.
    if (lengths < 1e-6f) return true;
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(v, forward) / lengths, -1.f, 1.f);
    return glm::degrees(std::acos(cosine)) < 150.f;
}

void VehicleController::StopInFieldMovement()
{
    // The tween goes first, since its updates set _isMovingInField to true again.
    _infieldMove.Kill();
    _isMovingInField = false;
    _currentCarState = CarState::OnField;
    gameObject().SetLayer(engine::Layers::Obstacle);
    // A car hit while waiting for a gap must not be sent off by a later poll.
    CancelInvoke("Check_All_Car_Passed");
}

// Started by the pedestrian that the car touched. The car stops at once, and the lost level is
// reported at the end of the frame.
engine::Routine VehicleController::On_Collide_With_Moving_Object()
{
    _currentCarState = CarState::OnField;
    StopInFieldMovement();
    co_await engine::WaitForEndOfFrame{};
    Manager::StartGameOver(2.f, Manager::GameOverReason::HitPerson);
}

void VehicleController::Enable_Trail()
{
    if (auto* trails = AddressableManager::CarTrailSpawner::Instance()) trails->SpawnCarTrail({trailTransform, &gameObject()});
}

Vec3 VehicleController::GetHandPos() const
{
    const Vec3 p = transform().position();
    const engine::Camera* camera = engine::Camera::main();
    // A point a fifth of the way to the camera lies on the line of sight, so the hand appears over
    // the car and in front of it. With the camera 50 units straight above, the hand is 10 units
    // up.
    return camera ? p + (camera->transform().position() - p) * 0.2f : p;
}

void VehicleController::SetVehicleAtDefaultPos() { transform().SetLocalPosition(_startPos); }

// Destroys the whole game object, not just this component; OnDestroy then takes the car off the
// generator's list.
void VehicleController::Destroy_Car() { engine::Destroy(&gameObject()); }

}  // namespace GamePlay
