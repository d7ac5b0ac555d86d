#include "platform/gl/Frustum.h"

namespace engine::gl {

Frustum::Frustum(const Mat4& m)
{
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&](int r) { return Vec4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
    const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (Vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        if (length > 0.f) p /= length;
    }
}

bool Frustum::Intersects(const BoundingBox& box) const
{
    if (box.empty()) return false;
    for (const Vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        const Vec3 corner{p.x >= 0.f ? box.max.x : box.min.x, p.y >= 0.f ? box.max.y : box.min.y,
                          p.z >= 0.f ? box.max.z : box.min.z};
        if (glm::dot(Vec3(p), corner) + p.w < 0.f) return false;
    }
    return true;
}

}  // namespace engine::gl
