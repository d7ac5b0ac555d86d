#pragma once
// An axis-aligned box in world space, as a collider reports its extent.
#include "platform/core/MathUtil.h"

namespace engine {

struct Bounds {
    Vec3 center{0.f};
    Vec3 extents{0.f};  // half the size

    Bounds() = default;
    Bounds(const Vec3& centerValue, const Vec3& sizeValue) : center(centerValue), extents(sizeValue * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max);

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }

    // Closed tests: points and boxes on the boundary count.
    bool Contains(const Vec3& point) const;
    bool Intersects(const Bounds& other) const;
    // Grows to include the point or box.
    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
