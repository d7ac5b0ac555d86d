#pragma once
// The invisible driving line of the road ring: points 10 apart, 15 outside the lot's edges,
// anticlockwise from the bottom-left corner and on down the exit road.
#include <vector>

#include "platform/core/MathUtil.h"

namespace GamePlay {

// min and max are the lot's bounds; scale its local scale (whole cells are its integer parts).
std::vector<engine::Vec3> BuildPathPoints(const engine::Vec3& min, const engine::Vec3& max, const engine::Vec3& scale);

// The nearest point (ties go to the later one, reported by the first equal point's index);
// 0 when every point is farther than 1000.
int NearestPathPointIndex(const std::vector<engine::Vec3>& points, const engine::Vec3& position);

}  // namespace GamePlay
