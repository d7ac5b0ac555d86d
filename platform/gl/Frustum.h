#pragma once
// The six planes of a view-projection matrix, for dropping what the camera cannot see.
#include <array>

#include "platform/core/MathUtil.h"
#include "platform/render/BoundingBox.h"

namespace engine::gl {

class Frustum {
public:
    // Planes of an OpenGL clip space (depth -1..1).
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane (conservative: near corners pass).
    bool Intersects(const BoundingBox& box) const;

private:
    std::array<Vec4, 6> planes_{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine::gl
