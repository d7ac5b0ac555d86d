/*
 * Lays out the ring side by side, bottom, right, top, then left, so a point's index is also its
 * place along the route. The nearest-point search returns such an index.
 */
#include "level/PathPoints.h"

#include <algorithm>

namespace GamePlay {

using engine::Vec3;

std::vector<Vec3> BuildPathPoints(const Vec3& min, const Vec3& max, const Vec3& scale)
{
    const int nx = static_cast<int>(scale.x);
    const int nz = static_cast<int>(scale.z);
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(2 * nx + 2 * nz + 44));
    for (int i = 0; i < nx; ++i) points.push_back({min.x + 5 + 10.f * i, min.y, min.z - 15});
    points.push_back({max.x + 15, max.y, min.z - 15});
    for (int n = nz; n >= 0; --n) points.push_back({max.x + 15, max.y, max.z + 5 - 10.f * n});
    points.push_back({max.x + 15, max.y, max.z + 15});
    for (int i = 0; i < nx; ++i) points.push_back({max.x - 5 - 10.f * i, max.y, max.z + 15});
    points.push_back({min.x - 15, max.y, max.z + 15});
    // With a depth of 10 * nz, i = nz reaches min.z + 5, and the 39 further points run on to min.z
    // - 385.
    for (int i = 0; i <= nz + 39; ++i) points.push_back({min.x - 15, min.y, max.z + 5 - 10.f * i});
    return points;
}

int NearestPathPointIndex(const std::vector<Vec3>& points, const Vec3& position)
{
    float best = 1000.f;
    // An empty list also leaves 0, so check for points before indexing with the result.
    int result = 0;
    for (const Vec3& point : points) {
        const float d = glm::distance(point, position);
        if (d <= best) {
            best = d;
            result = static_cast<int>(std::find(points.begin(), points.end(), point) - points.begin());
        }
    }
    return result;
}

}  // namespace GamePlay
