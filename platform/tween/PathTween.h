#pragma once
// Moves an object along a path at constant speed; the ease applies to the path as a whole.
// The path starts where the object stands when the tween starts and then visits the waypoints.
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/TweenCore.h"

namespace engine::tween::detail {

class PathTween : public TweenCore {
public:
    PathTween(GameObject& object, bool local, std::vector<Vec3> waypoints, PathType type, float seconds);

    bool SetLookAtPath(float lookAhead) override;
    bool SetClosedPath(bool closed) override;
    bool SetPathResolution(int samplesPerSegment) override;

    const PathCurve* path() const { return path_ ? &*path_ : nullptr; }

protected:
    bool Startup() override;
    void Apply(double from, double to, bool fromStart, bool silent) override;
    void RewindValues() override;

private:
    void Place(float fraction, int round, bool backwards);

    Ref<GameObject> object_;
    bool local_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    bool closed_ = false;
    int resolution_ = PathCurve::kDefaultResolution;
    bool lookAtPath_ = false;
    float lookAhead_ = 0.01f;
    std::optional<PathCurve> path_;
};

}  // namespace engine::tween::detail
