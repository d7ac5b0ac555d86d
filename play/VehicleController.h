/*
 * Holds one car's movement state and shares it openly: the fields are public, and
 * VehicleMovementCheck reads _boxCollider and writes targetPos, collisionPos and _currentCarState
 * directly instead of calling the setters. A change to how these fields are set therefore has to
 * take the ray check into account as well as this class.
 */
#pragma once
// The component on every car: its state (in the lot, leaving, gone), the slide after a swipe, the
// bump or the arrival at the lot's edge, the wait for a clear road and the hand-over to the drive.
#include <string>

#include "level/LevelData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "play/SwipeDirection.h"

namespace GamePlay {

// Only a Ref to the check is stored, so this declaration is enough. VehicleMovementCheck.h does
// the same in return, and neither header has to include the other.
class VehicleMovementCheck;

class VehicleController : public engine::Component {
public:
    enum class CarState { OnField = 0, OnPath = 1, Exit = 2 };

    VehicleOrientation _currentVehicleOrientation = VehicleOrientation::Verticle;
    SwipeDirection _lastSwipeDirection = SwipeDirection::None;
    float _halfLength = 0.f;
    bool _canMove = false;
    engine::Ref<VehicleMovementCheck> _vehicleMovementCheck;
    // Both ray checks dereference this without a null test, so it has to be set before a swipe is
    // checked.
    engine::Ref<engine::BoxCollider> _boxCollider;
    CarState _currentCarState = CarState::OnField;
    // Takes the point of the nearest ray hit and keeps its previous value when no ray hits
    // anything within 500 units.
    engine::Vec3 targetPos{0.f};
    // Copied from targetPos at the end of a check; a clear way out returns before the copy and
    // leaves the old value here.
    engine::Vec3 collisionPos{0.f};
    engine::Vec3 _pathCheckTargetPos{0.f};
    bool _isMovingInField = false;
    int carNumber = 0;
    engine::Ref<engine::GameObject> trailTransform;
    engine::Vec3 _startPos{0.f};
    engine::tween::Tween _infieldMove;
    bool _isOneTimeShakeOnBoundary = true;
    SwipeDirection _swipeDirectionContinuous = SwipeDirection::Left;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Set_Target();
    void OnReachBoundary();
    void After_Collision_Set_Position();
    void Check_All_Car_Passed();
    void SwipeAnimationContinuous();
    void InvokeShake();
    void Exit();
    bool Get_Car_Reverse_Or_Not(const engine::Vec3& point) const;
    void StopInFieldMovement();
    engine::Routine On_Collide_With_Moving_Object();
    void Enable_Trail();
    engine::Vec3 GetHandPos() const;
    void SetStartPos() { _startPos = transform().localPosition(); }
    void SetVehicleAtDefaultPos();
    void Set_HalfLength();
    void Destroy_Car();

    bool Is_Moving_In_Field() const { return _isMovingInField; }
    void Set_IsMoving_InField(bool value) { _isMovingInField = value; }
    float Get_Half_Length() const { return _halfLength; }
    SwipeDirection Get_Last_SwipeDirection() const { return _lastSwipeDirection; }
    void Set_Last_SwipeDirection(SwipeDirection direction) { _lastSwipeDirection = direction; }
    CarState Get_Current_CarState() const { return _currentCarState; }
    // Assigns without checking the transition, so the caller is responsible for the order of the
    // states.
    void Set_Current_CarState(CarState state) { _currentCarState = state; }
    VehicleOrientation Get_CurrentOrientation() const { return _currentVehicleOrientation; }
    void Set_Orientation(VehicleOrientation orientation) { _currentVehicleOrientation = orientation; }

private:
    engine::Routine StartRoutine();
    engine::Routine RefreshCollider();
};

const char* ToString(VehicleController::CarState state);

}  // namespace GamePlay
