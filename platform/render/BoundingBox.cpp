/*
 * Grows, tests and transforms axis-aligned boxes. The inverted infinite start lets the first point
 * become both corners without a special case.
 */
#include "platform/render/BoundingBox.h"

namespace engine {

void BoundingBox::Encapsulate(const Vec3& point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void BoundingBox::Encapsulate(const BoundingBox& other)
{
    // An empty box's infinite corners would stretch this one to infinity.
    if (other.empty()) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

bool BoundingBox::Contains(const Vec3& point, float tolerance) const
{
    return point.x >= min.x - tolerance && point.y >= min.y - tolerance && point.z >= min.z - tolerance &&
           point.x <= max.x + tolerance && point.y <= max.y + tolerance && point.z <= max.z + tolerance;
}

BoundingBox BoundingBox::Transformed(const Mat4& matrix) const
{
    BoundingBox out;
    if (empty()) return out;
    // The bits of corner pick max or min per axis: 5 (binary 101) is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        out.Encapsulate(Vec3(matrix * Vec4(p, 1.f)));
    }
    return out;
}

}  // namespace engine
