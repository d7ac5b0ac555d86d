/*
 * Measures a path once, then finds points on it by distance travelled. The constructor samples
 * each segment and stores the running length in cumulative_. PointAt turns a fraction into a
 * distance, searches that table for the interval, refines the position on curved paths and lets
 * SegmentPoint compute the result. The lookup relies on the table holding samplesPerSegment_
 * entries per segment after the leading 0.
 */
#include "platform/tween/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

// closed_ reads the member points_, not the moved-from parameter, so points_ must stay declared
// before it. A single point cannot form a closed path.
PathCurve::PathCurve(std::vector<Vec3> points, PathType type, bool closed, int resolution)
    : points_(std::move(points)),
      type_(type),
      closed_(closed && points_.size() > 1),
      samplesPerSegment_(type == PathType::Linear ? 1 : std::max(1, resolution))
{
    const int segments = segmentCount();
    if (segments == 0) return;
    // Four open points at resolution 10 make 3 segments and 31 entries.
    cumulative_.reserve(static_cast<std::size_t>(segments * samplesPerSegment_ + 1));
    cumulative_.push_back(0.f);
    Vec3 previous = points_.front();
    for (int s = 0; s < segments; ++s) {
        for (int j = 1; j <= samplesPerSegment_; ++j) {
            const Vec3 p = SegmentPoint(s, static_cast<float>(j) / static_cast<float>(samplesPerSegment_));
            cumulative_.push_back(cumulative_.back() + glm::distance(previous, p));
            previous = p;
        }
    }
}

int PathCurve::segmentCount() const
{
    const int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

const Vec3& PathCurve::Point(int i) const
{
    const int n = static_cast<int>(points_.size());
    // The second modulo brings negative indices back into range: with 4 points, -1 becomes 3, the
    // last point. There must be at least one point.
    return points_[static_cast<std::size_t>(((i % n) + n) % n)];
}

Vec3 PathCurve::ControlBefore(int segment) const
{
    if (closed_ || segment > 0) return Point(segment - 1);
    return 2.f * Point(0) - Point(1);  // mirrored, so the curve leaves its first point gently
}

Vec3 PathCurve::ControlAfter(int segment) const
{
    // The last segment of an open path has no point beyond its end, so the one before the end is
    // mirrored through it.
    const int last = static_cast<int>(points_.size()) - 1;
    if (closed_ || segment + 2 <= last) return Point(segment + 2);
    return 2.f * Point(last) - Point(last - 1);
}

Vec3 PathCurve::SegmentPoint(int segment, float u) const
{
    const Vec3& p1 = Point(segment);
    const Vec3& p2 = Point(segment + 1);
    // Returning the stored points avoids rounding at the joints.
    if (u <= 0.f) return p1;
    if (u >= 1.f) return p2;
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    // Uniform Catmull-Rom: passes through p1 at u = 0 and p2 at u = 1.
    const Vec3 p0 = ControlBefore(segment);
    const Vec3 p3 = ControlAfter(segment);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 + (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

// The derivative of SegmentPoint's polynomial; the coefficients in both must change together, or
// PointAt's correction steps go astray.
Vec3 PathCurve::SegmentVelocity(int segment, float u) const
{
    const Vec3& p1 = Point(segment);
    const Vec3& p2 = Point(segment + 1);
    if (type_ == PathType::Linear) return p2 - p1;
    const Vec3 p0 = ControlBefore(segment);
    const Vec3 p3 = ControlAfter(segment);
    return 0.5f * ((p2 - p0) + 2.f * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u + 3.f * (3.f * p1 - p0 - 3.f * p2 + p3) * u * u);
}

Vec3 PathCurve::PointAt(float fraction) const
{
    if (points_.empty()) return Vec3{0.f};
    // No table means there is just one point.
    if (cumulative_.empty()) return points_.front();
    if (closed_) {
        // Wraps 1.25 to 0.25 and -0.25 to 0.75.
        if (fraction != 1.f) fraction -= std::floor(fraction);
    } else {
        fraction = std::clamp(fraction, 0.f, 1.f);
    }
    if (fraction <= 0.f) return points_.front();
    if (fraction >= 1.f) return closed_ ? points_.front() : points_.back();

    const float distance = fraction * length();
    // The sample interval holding this distance, then the curve parameter inside its segment.
    const auto above = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // The entry before the first larger one starts the interval. The upper limit leaves room for
    // the entry after it, even if rounding puts the distance at the full length.
    const int sample = std::clamp(static_cast<int>(above - cumulative_.begin()) - 1, 0, static_cast<int>(cumulative_.size()) - 2);
    const float a = cumulative_[static_cast<std::size_t>(sample)];
    const float b = cumulative_[static_cast<std::size_t>(sample) + 1];
    // Coinciding points give an interval without length, which must not be divided by.
    const float within = b > a ? (distance - a) / (b - a) : 0.f;
    // With 10 samples per segment, sample 23 lies in segment 2, between u = 0.3 and 0.4.
    const int segment = sample / samplesPerSegment_;
    const float res = static_cast<float>(samplesPerSegment_);
    const float u0 = static_cast<float>(sample % samplesPerSegment_) / res;
    const float u1 = u0 + 1.f / res;
    float u = u0 + (u1 - u0) * within;
    if (type_ == PathType::CatmullRom) {
        // The curve's speed varies inside a sample too; two Newton steps on the distance from
        // the sample's start keep the walk even.
        const Vec3 origin = SegmentPoint(segment, u0);
        const float wanted = distance - a;
        for (int i = 0; i < 2; ++i) {
            const float speed = glm::length(SegmentVelocity(segment, u));
            if (speed < math::kEpsilon) break;
            // Distance error divided by speed gives the change in u. The clamp keeps a step from
            // leaving the interval that holds the wanted distance.
            u = std::clamp(u - (glm::distance(SegmentPoint(segment, u), origin) - wanted) / speed, u0, u1);
        }
    }
    return SegmentPoint(segment, u);
}

}  // namespace engine::tween
