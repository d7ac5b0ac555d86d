#pragma once
// Tweens of a scene object's transform. Each is bound to the object: it dies silently when the
// object is destroyed. World-space forms act on position()/rotation(); the Local forms act in
// the parent's frame.
//
//   tween::Move(car.transform(), target, 0.3f).Ease(Ease::OutSine).OnComplete([car = Ref(&car)] { ... });
//   co_await tween::Move(car.transform(), target, 0.2f);   // in a routine: goes on once it has ended
//   tween::Path(figure, points, points.size(), PathType::CatmullRom).Ease(Ease::Linear).LookAtPath();
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

Tween Move(Transform& target, const Vec3& end, float duration);
Tween LocalMove(Transform& target, const Vec3& end, float duration);
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween MoveZ(Transform& target, float end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween LocalMoveZ(Transform& target, float end, float duration);

// To Euler angles in degrees; RotateMode::Fast (the default) takes each angle the short way.
Tween Rotate(Transform& target, const Vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, const Vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
// To a rotation, along the shortest arc.
Tween RotateQuaternion(Transform& target, const Quat& end, float duration);
Tween LocalRotateQuaternion(Transform& target, const Quat& end, float duration);

// Local scale.
Tween Scale(Transform& target, const Vec3& end, float duration);
Tween Scale(Transform& target, float end, float duration);

// Through the waypoints, starting from the object's position when the tween starts (a first
// waypoint at that position is taken as the start). Constant speed along the path's length.
Tween Path(Transform& target, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
Tween LocalPath(Transform& target, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);

}  // namespace engine::tween
