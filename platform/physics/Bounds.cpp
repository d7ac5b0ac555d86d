/*
 * Box arithmetic on a centre and half-sizes: tests and growth go through the min and max corners,
 * and FromMinMax turns corners back into a box.
 */
#include "platform/physics/Bounds.h"

namespace engine {

// Corners (0,0,0) and (4,2,2) give centre (2,1,1) and extents (2,1,1). Swapped corners would give
// negative extents.
Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max)
{
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
}

bool Bounds::Contains(const Vec3& p) const
{
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The ranges must overlap on all three axes; boxes that only touch count as intersecting.
bool Bounds::Intersects(const Bounds& o) const
{
    const Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }

}  // namespace engine
