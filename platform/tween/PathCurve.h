#pragma once
// The shape of a path through points, measured by arc length so that a walk along it keeps a constant speed.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/tween/TweenTypes.h"

namespace engine::tween {

class PathCurve {
public:
    static constexpr int kDefaultResolution = 10;

    // `resolution` is the number of samples per segment used to measure a curve (straight
    // segments are measured exactly). A closed path runs from the last point back to the first.
    PathCurve(std::vector<Vec3> points, PathType type, bool closed = false, int resolution = kDefaultResolution);

    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    const std::vector<Vec3>& points() const { return points_; }
    int segmentCount() const;

    // The point `fraction` of the path's length from its start. Open paths clamp to [0, 1] and
    // return their first and last points exactly there; closed paths wrap around.
    Vec3 PointAt(float fraction) const;
    // The point on segment `segment` (from point i to point i + 1) at curve parameter u in [0, 1].
    Vec3 SegmentPoint(int segment, float u) const;
    // Its rate of change along u.
    Vec3 SegmentVelocity(int segment, float u) const;

private:
    const Vec3& Point(int i) const;
    // The points before and after a segment's ends that shape the curve.
    Vec3 ControlBefore(int segment) const;
    Vec3 ControlAfter(int segment) const;

    std::vector<Vec3> points_;
    PathType type_;
    bool closed_;
    int samplesPerSegment_;
    std::vector<float> cumulative_;  // arc length at every sample, first sample at 0
};

}  // namespace engine::tween
