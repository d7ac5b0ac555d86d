#pragma once
// An axis-aligned box given by its corners; starts empty and grows to hold what it is given.
#include <limits>

#include "platform/core/MathUtil.h"

namespace engine {

struct BoundingBox {
    Vec3 min{std::numeric_limits<float>::infinity()};
    Vec3 max{-std::numeric_limits<float>::infinity()};

    static BoundingBox FromMinMax(const Vec3& lo, const Vec3& hi) { return {lo, hi}; }

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3{0.f} : max - min; }

    void Encapsulate(const Vec3& point);
    void Encapsulate(const BoundingBox& other);
    bool Contains(const Vec3& point, float tolerance = 0.f) const;
    // The box around this one after an affine transform (all eight corners are taken).
    BoundingBox Transformed(const Mat4& matrix) const;

    friend bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

}  // namespace engine
