#pragma once
// Reads the primary pointer: picks the car under it when it goes down, decides the swipe when it
// goes up, and hands the swipe to the in-level rules, or to a running hint or tutorial.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "play/SwipeDirection.h"

namespace engine {
class Camera;
}

namespace GamePlay {

class VehicleController;

class TouchDetectController : public engine::Component {
public:
    static inline engine::Ref<TouchDetectController> Inst;

    // Releases closer than this to the press are taps, not swipes.
    static constexpr float kMinSwipePixels = 3.f;

    engine::Vec3 _startPos{0.f};
    engine::Vec3 _endPos{0.f};
    engine::Ref<engine::GameObject> _clickedObject;
    SwipeDirection currentSwipeDirection = SwipeDirection::None;
    engine::Ref<engine::Camera> mainCam;

    void Awake() override;
    void Update() override;

    void Decide_Swipe_Direction(const engine::Vec3& start, const engine::Vec3& end);
    bool Is_Any_Other_Vehicle_Move_OtherDirection(const VehicleController& car) const;
    static bool IsCurrentTutorialCar(const VehicleController& car);
    void Set_ClickedObjectNull() { _clickedObject.Reset(); }

private:
    // False when the press ends the frame's processing.
    bool Press();
    void Release();
};

}  // namespace GamePlay
