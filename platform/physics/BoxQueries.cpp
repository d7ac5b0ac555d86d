#include "platform/physics/BoxQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Everything runs in double: the inputs are float, and the decisions near a face should not
// add rounding of their own.
using D3 = glm::dvec3;
using DMat3 = glm::dmat3;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTol = static_cast<double>(kContactTolerance);

// A set of ray parameters t, with open or closed ends.
struct Interval {
    double lo = -kInf, hi = kInf;
    bool loClosed = true, hiClosed = true;

    static Interval None() { return {kInf, -kInf, false, false}; }

    bool Empty() const { return lo > hi || (lo == hi && !(loClosed && hiClosed)); }
    bool Contains(double t) const { return (t > lo || (t == lo && loClosed)) && (t < hi || (t == hi && hiClosed)); }
    void Clip(const Interval& s)
    {
        if (s.lo > lo) {
            lo = s.lo;
            loClosed = s.loClosed;
        } else if (s.lo == lo) {
            loClosed = loClosed && s.loClosed;
        }
        if (s.hi < hi) {
            hi = s.hi;
            hiClosed = s.hiClosed;
        } else if (s.hi == hi) {
            hiClosed = hiClosed && s.hiClosed;
        }
    }
};

// The t for which |o + t d| <= e (closed) or < e (open) on one axis.
Interval Slab(double o, double d, double e, bool closed)
{
    if (e < 0 || (e == 0 && !closed)) return Interval::None();
    if (d == 0) {
        const bool inside = closed ? std::abs(o) <= e : std::abs(o) < e;
        return inside ? Interval{-kInf, kInf, false, false} : Interval::None();
    }
    double t1 = (-e - o) / d, t2 = (e - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    return {t1, t2, closed, closed};
}

struct LocalRay {
    D3 origin, direction, half;
    DMat3 axes;  // columns: the box's axes in world space
};

LocalRay ToLocal(const Vec3& origin, const Vec3& direction, const OrientedBox& box)
{
    LocalRay r;
    r.axes = glm::mat3_cast(glm::dquat(box.rotation));
    const DMat3 toLocal = glm::transpose(r.axes);
    r.origin = toLocal * (D3(origin) - D3(box.center));
    r.direction = toLocal * D3(direction);
    r.half = glm::abs(D3(box.halfExtents));
    return r;
}

// Interior of the box along one axis, shrunk by the tolerance; a flat axis has no interior,
// so crossing its plane is what counts there.
Interval InnerSlab(const LocalRay& r, int i)
{
    const double h = r.half[i];
    if (h > kTol) return Slab(r.origin[i], r.direction[i], h - kTol, false);
    if (r.direction[i] == 0) return Interval::None();
    return Slab(r.origin[i], r.direction[i], h, true);
}

struct Entry {
    double t = 0;
    int axis = -1;
};

// Where the ray enters the real (closed) box, at or after its origin, and through which face.
Entry TrueEntry(const LocalRay& r, double fallback)
{
    Interval all{0, kInf, true, false};
    Entry e{-kInf, -1};
    for (int i = 0; i < 3; ++i) {
        const Interval s = Slab(r.origin[i], r.direction[i], r.half[i], true);
        all.Clip(s);
        if (r.direction[i] != 0 && s.lo > e.t) e = {s.lo, i};
    }
    if (all.Empty()) return {fallback, e.axis};
    return {std::max(all.lo, 0.0), e.axis};
}

Vec3 FaceNormal(const LocalRay& r, int axis, double sign)
{
    if (axis < 0) return Vec3{0.f};
    return Vec3(r.axes[axis] * sign);
}

Vec3 EntryNormal(const LocalRay& r, int axis)
{
    return axis < 0 ? Vec3{0.f} : FaceNormal(r, axis, r.direction[axis] > 0 ? -1.0 : 1.0);
}

RayBoxContact Contact(RayBoxContact::Kind kind, double distance, Vec3 normal)
{
    RayBoxContact c;
    c.kind = kind;
    c.distance = static_cast<float>(distance);
    c.normal = normal;
    return c;
}

bool OriginInside(const LocalRay& r)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(r.origin[i]) < r.half[i] - kTol)) return false;
    return true;
}

Interval Outer(const LocalRay& r, double maxDistance)
{
    Interval q{0, maxDistance, true, true};
    for (int i = 0; i < 3; ++i) q.Clip(Slab(r.origin[i], r.direction[i], r.half[i] + kTol, true));
    return q;
}

RayBoxContact Penetrating(const LocalRay& r, double maxDistance)
{
    Interval inner;
    for (int i = 0; i < 3; ++i) inner.Clip(InnerSlab(r, i));

    if (!inner.Empty()) {
        if (inner.Contains(0) || inner.hi <= 0 || inner.lo > maxDistance) return {};
        const Entry e = TrueEntry(r, inner.lo);
        return Contact(RayBoxContact::Kind::Hit, std::min(e.t, maxDistance), EntryNormal(r, e.axis));
    }

    // Not entering: perhaps running along exactly one face, which a seam may turn into a hit.
    const Interval q = Outer(r, maxDistance);
    if (q.Empty()) return {};
    const double length = q.hi - q.lo;
    if (length <= kTol) return {};
    const double mid = (q.lo + q.hi) * 0.5;
    int face = -1;
    double side = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = std::abs(r.direction[i]);
        const bool along = d <= 0.5 && d * length <= 2 * kTol;  // stays within the face's band
        if (!along) continue;
        const double at = r.origin[i] + mid * r.direction[i];
        if (std::abs(at) < r.half[i] - kTol) continue;  // strictly inside this slab
        if (face >= 0 || r.half[i] <= kTol) return {};  // an edge, or the plane of a flat box
        face = i;
        side = at >= 0 ? 1.0 : -1.0;
    }
    if (face < 0) return {};

    RayBoxContact c = Contact(RayBoxContact::Kind::Graze, q.lo, FaceNormal(r, face, side));
    c.grazeEnd = static_cast<float>(q.hi);
    int entryAxis = -1;
    double entryT = -kInf;
    for (int i = 0; i < 3; ++i) {
        if (i == face || r.direction[i] == 0) continue;
        const Interval s = Slab(r.origin[i], r.direction[i], r.half[i], true);
        if (s.lo > entryT) entryT = s.lo, entryAxis = i;
    }
    c.entryNormal = EntryNormal(r, entryAxis);
    return c;
}

RayBoxContact Touching(const LocalRay& r, double maxDistance)
{
    if (OriginInside(r)) return {};
    const Interval q = Outer(r, maxDistance);
    if (q.Empty()) return {};
    const Entry e = TrueEntry(r, q.lo);
    return Contact(RayBoxContact::Kind::Hit, std::clamp(e.t, 0.0, maxDistance), EntryNormal(r, e.axis));
}

}  // namespace

RayBoxContact IntersectRay(const Vec3& origin, const Vec3& direction, float maxDistance, const OrientedBox& box, ContactRule rule)
{
    if (!(maxDistance >= 0)) return {};
    const LocalRay r = ToLocal(origin, direction, box);
    const double reach = static_cast<double>(maxDistance);
    return rule == ContactRule::Penetrate ? Penetrating(r, reach) : Touching(r, reach);
}

bool Overlap(const OrientedBox& a, const OrientedBox& b, ContactRule rule)
{
    const DMat3 A = glm::mat3_cast(glm::dquat(a.rotation));
    const DMat3 B = glm::mat3_cast(glm::dquat(b.rotation));
    const D3 ha = glm::abs(D3(a.halfExtents)), hb = glm::abs(D3(b.halfExtents));
    const D3 between = D3(b.center) - D3(a.center);

    // Separating axes: the six face normals and the nine edge cross products. On each, the
    // depth is how far the shadows of the two boxes overlap; the smallest is the penetration.
    auto separated = [&](const D3& axis) {
        const double ra =
            ha.x * std::abs(glm::dot(axis, A[0])) + ha.y * std::abs(glm::dot(axis, A[1])) + ha.z * std::abs(glm::dot(axis, A[2]));
        const double rb =
            hb.x * std::abs(glm::dot(axis, B[0])) + hb.y * std::abs(glm::dot(axis, B[1])) + hb.z * std::abs(glm::dot(axis, B[2]));
        const double depth = ra + rb - std::abs(glm::dot(axis, between));
        return rule == ContactRule::Penetrate ? depth <= kTol : depth < -kTol;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(A[i]) || separated(B[i])) return false;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const D3 cross = glm::cross(A[i], B[j]);
            const double length = glm::length(cross);
            if (length < 1e-6) continue;  // parallel edges: the face normals already decide
            if (separated(cross / length)) return false;
        }
    }
    return true;
}

Bounds WorldBounds(const OrientedBox& box)
{
    const DMat3 R = glm::mat3_cast(glm::dquat(box.rotation));
    const D3 h = glm::abs(D3(box.halfExtents));
    D3 extents{0.0};
    for (int i = 0; i < 3; ++i) extents += glm::abs(R[i]) * h[i];
    Bounds b;
    b.center = box.center;
    b.extents = Vec3(extents);
    return b;
}

OrientedBox ToOrientedBox(const Bounds& bounds)
{
    return OrientedBox{bounds.center, Quat{1.f, 0.f, 0.f, 0.f}, glm::abs(bounds.extents)};
}

}  // namespace engine
