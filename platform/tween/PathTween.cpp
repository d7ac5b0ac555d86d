/*
 * Moves an object along a curve built when the tween starts. The setters just store options;
 * Startup reads the closed flag and resolution once, so later changes to those do not reach the
 * built path. Apply eases the time and hands the result to Place, which writes the position and,
 * if asked, the rotation.
 */
#include "platform/tween/PathTween.h"

#include <algorithm>

namespace engine::tween::detail {

PathTween::PathTween(GameObject& object, bool local, std::vector<Vec3> waypoints, PathType type, float seconds)
    : TweenCore(local ? "LocalPath" : "Path", seconds),
      object_(&object),
      local_(local),
      waypoints_(std::move(waypoints)),
      type_(type)
{
    target = object.id();
}

bool PathTween::SetLookAtPath(float lookAhead)
{
    lookAtPath_ = true;
    // A look-ahead of 0 would compare a point with itself and give no direction.
    lookAhead_ = std::clamp(lookAhead, 0.0001f, 1.f);
    return true;
}

bool PathTween::SetClosedPath(bool closed)
{
    closed_ = closed;
    return true;
}

bool PathTween::SetPathResolution(int samplesPerSegment)
{
    resolution_ = std::max(1, samplesPerSegment);
    return true;
}

bool PathTween::Startup()
{
    GameObject* object = object_.get();
    if (!object) return false;
    const Transform& t = object->transform();
    std::vector<Vec3> points;
    // Waypoints are compared with the start just until one is kept, so a path may pass through its
    // start again later.
    points.reserve(waypoints_.size() + 1);
    points.push_back(local_ ? t.localPosition() : t.position());
    // Paths are often written from where the object stands; that first point is the start already.
    for (const Vec3& p : waypoints_)
        if (points.size() > 1 || !math::Approximately(p, points.front(), 1e-4f)) points.push_back(p);
    path_.emplace(std::move(points), type_, closed_, resolution_);
    return true;
}

// The placement follows from `to` alone, so the other arguments are not needed.
void PathTween::Apply(double /*from*/, double to, bool /*fromStart*/, bool /*silent*/)
{
    int round;
    const float e = EasedAt(to, round);
    Place(e, round, Backwards(round));
}

void PathTween::RewindValues() { Place(0.f, 0, false); }

void PathTween::Place(float fraction, int round, bool backwards)
{
    GameObject* object = object_.get();
    // There is no path before Startup has run, and the object may be gone by now.
    if (!object || !path_) return;
    Transform& t = object->transform();
    Vec3 offset{0.f};
    const auto& points = path_->points();
    // Each round starts where the last one ended: a path from x = 0 to 5 is shifted by 10 in round
    // 2. A closed path ends at its start and gains nothing.
    if (loopType == LoopType::Incremental && !closed_ && round > 0)
        offset = (points.back() - points.front()) * static_cast<float>(round);

    const Vec3 position = path_->PointAt(fraction) + offset;
    if (local_) t.SetLocalPosition(position);
    else t.SetPosition(position);
    if (!lookAtPath_ || path_->length() <= 0.f) return;

    // Face the point a little further along the way of travel; past an open end, keep the
    // direction the path arrives with.
    const float way = backwards ? -lookAhead_ : lookAhead_;
    Vec3 facing = path_->PointAt(fraction + way) + offset - position;
    // At the end of an open path, 1.01 is clamped to 1 and the difference is zero, so the
    // direction comes from the point at 0.99.
    if (glm::length(facing) < math::kEpsilon) facing = position - (path_->PointAt(fraction - way) + offset);
    if (glm::length(facing) < math::kEpsilon) return;
    const Quat look = math::LookRotation(facing);
    if (local_) t.SetLocalRotation(look);
    else t.SetRotation(look);
}

}  // namespace engine::tween::detail
