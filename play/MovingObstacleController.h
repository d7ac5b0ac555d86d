#pragma once
// A pedestrian: walks to and fro along its path, waits while a car stands right in front of it,
// and is thrown when a sliding car touches it, which loses the level.
#include <vector>

#include "level/LevelData.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace GamePlay {

class MovingObstacleController : public engine::Component {
public:
    enum class PathEndAnimation { Normal = 0, Jump = 1 };

    static constexpr float AnimSpeed = 1.f;  // seconds per path point
    static constexpr const char* kClearWayTest = "ClearWayTest";

    std::vector<engine::Vec3> _listPathData;
    engine::tween::Tween _pathAnim, _jumpPath, _JumpRot, _boyRot;
    float _offSetInY = -4.f;
    PathEndAnimation _pathEndAnimation = PathEndAnimation::Normal;
    bool _isCollided = false;

    void Awake() override;
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerEnter(engine::Collider& other) override { OnTriggerStay(other); }

    void Set_Path(const std::vector<Float_Vector>& pathData);
    void StartAnimation();
    void GiveRotation();
    bool Is_Something_In_Front() const;
    engine::Routine Throw_Boy();

private:
    engine::Routine StartRoutine();
    void LookAhead();
    void ClearWayTest();
};

}  // namespace GamePlay
