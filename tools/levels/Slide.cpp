/*
 * Works out where a swiped car ends up by integer geometry along its lane. The constructor lists,
 * once per car, the blocks and other cars that could come into its band, and both queries walk
 * that list, using Resolve to place each obstacle from the positions the caller passes in. Slide
 * gives the full outcome, while LeavesReliably answers only whether the car gets out and stops at
 * the first hit. The slider refers to the board without copying it, so the board must outlive it,
 * and its blocks, lanes and car sizes must not change after construction.
 */
#include "tools/levels/Slide.h"

#include <algorithm>

#include "tools/levels/Units.h"

namespace levels {
namespace {

struct Along {
    int min, max;
};

Along AlongExtent(const Box& box, Axis axis) { return axis == Axis::X ? Along{box.minX, box.maxX} : Along{box.minZ, box.maxZ}; }
Along CrossExtent(const Box& box, Axis axis) { return axis == Axis::X ? Along{box.minZ, box.maxZ} : Along{box.minX, box.maxX}; }

// What each ray meets first, under one reading of a grazed face.
struct RayHits {
    // Measured from the car's centre, not its front; a ray that meets nothing keeps the distance
    // to the lot's edge.
    int distance[3];
    bool road[3];
};

}  // namespace

Slider::Slider(const Board& board) : board_(board)
{
    lanes_.resize(board.cars.size());
    for (std::size_t i = 0; i < board.cars.size(); ++i) {
        const auto& car = board.cars[i];
        auto& lane = lanes_[i];
        lane.rays[0] = car.lane;
        lane.rays[1] = car.lane - car.halfWidth;
        lane.rays[2] = car.lane + car.halfWidth;
        const int bandMin = lane.rays[1], bandMax = lane.rays[2];
        // Inclusive on both sides, so an obstacle that merely touches a side of the band stays
        // listed; without it Slide could not notice a grazed face.
        const auto touchesBand = [&](Along cross) { return cross.max >= bandMin && cross.min <= bandMax; };

        for (const auto& block : board.blocks) {
            const Along cross = CrossExtent(block, car.axis);
            if (!touchesBand(cross)) continue;
            const Along along = AlongExtent(block, car.axis);
            lane.obstacles.push_back({along.min, along.max, cross.min, cross.max, -1, false});
        }
        for (std::size_t j = 0; j < board.cars.size(); ++j) {
            if (j == i) continue;
            const auto& other = board.cars[j];
            if (other.axis == car.axis) {
                // Side by side: the cross extent never changes.
                const Along cross{other.lane - other.halfWidth, other.lane + other.halfWidth};
                if (!touchesBand(cross)) continue;
                // The zeros stand in for the extent along the lane, which Resolve fills in from
                // the other car's current position.
                lane.obstacles.push_back({0, 0, cross.min, cross.max, static_cast<int>(j), false});
            } else {
                // Across: the along extent is fixed by its lane, the cross extent by its position.
                lane.obstacles.push_back(
                    {other.lane - other.halfWidth, other.lane + other.halfWidth, 0, 0, static_cast<int>(j), true});
            }
        }
    }
}

bool Slider::Resolve(const Obstacle& obstacle, const int* positions, Extent& at) const
{
    // Starts from the stored extents, then replaces only the pair that moves with the car; a fixed
    // block is complete as it is.
    at = {obstacle.alongMin, obstacle.alongMax, obstacle.crossMin, obstacle.crossMax};
    if (obstacle.car < 0) return true;
    const int position = positions[obstacle.car];
    if (position == kGone) return false;
    const int half = board_.cars[static_cast<std::size_t>(obstacle.car)].halfLength;
    if (obstacle.crossing) {
        at.crossMin = position - half;
        at.crossMax = position + half;
    } else {
        at.alongMin = position - half;
        at.alongMax = position + half;
    }
    return true;
}

bool Slider::LeavesReliably(const int* positions, int carIndex, int sign) const
{
    const auto& car = board_.cars[static_cast<std::size_t>(carIndex)];
    const auto& lane = lanes_[static_cast<std::size_t>(carIndex)];
    const int origin = positions[carIndex];
    const int road = sign > 0 ? LotMaxAlong(board_.lot, car.axis) - origin : origin - LotMinAlong(board_.lot, car.axis);
    for (const auto& obstacle : lane.obstacles) {
        Extent at;
        if (!Resolve(obstacle, positions, at)) continue;
        // Compared with the centre, as in Slide, so an obstacle that spans the centre is ignored
        // here too.
        if (sign > 0 ? at.alongMin <= origin : at.alongMax >= origin) continue;
        // Past the lot's edge the road comes first.
        if ((sign > 0 ? at.alongMin - origin : origin - at.alongMax) > road) continue;
        for (const int ray : lane.rays)
            if (ray >= at.crossMin && ray <= at.crossMax) return false;
    }
    return true;
}

SlideResult Slider::Slide(const int* positions, int carIndex, int sign) const
{
    const auto& car = board_.cars[static_cast<std::size_t>(carIndex)];
    const auto& lane = lanes_[static_cast<std::size_t>(carIndex)];
    const int origin = positions[carIndex];
    const int road = sign > 0 ? LotMaxAlong(board_.lot, car.axis) - origin : origin - LotMinAlong(board_.lot, car.axis);

    // The same rays under two readings: closed meets grazed faces, open passes them by. Both start
    // with the road, so an obstacle beyond the edge never replaces it.
    RayHits closed{{road, road, road}, {true, true, true}};
    RayHits open = closed;
    const int bandMin = lane.rays[1], bandMax = lane.rays[2];

    for (const auto& obstacle : lane.obstacles) {
        Extent at;
        if (!Resolve(obstacle, positions, at)) continue;

        int distance;
        if (sign > 0) {
            if (at.alongMin <= origin) continue;  // behind, or around the ray's start
            distance = at.alongMin - origin;
        } else {
            if (at.alongMax >= origin) continue;
            distance = origin - at.alongMax;
        }
        for (int k = 0; k < 3; ++k) {
            const int ray = lane.rays[k];
            if (ray < at.crossMin || ray > at.crossMax) continue;
            // A collider whose face lies at the lot's edge is met before the road behind it.
            if (distance <= closed.distance[k]) {
                closed.distance[k] = distance;
                closed.road[k] = false;
            }
            // Strict where the test above is inclusive: with a ray at 10 and an obstacle across 10
            // to 30, closed records a hit and open does not.
            if (ray > at.crossMin && ray < at.crossMax && distance <= open.distance[k]) {
                open.distance[k] = distance;
                open.road[k] = false;
            }
        }
    }

    const auto outcome = [&](const RayHits& hits) {
        SlideResult result;
        if (hits.road[0] && hits.road[1] && hits.road[2]) {
            result.kind = SlideResult::Kind::Leave;
            return result;
        }
        const int nearest = std::min({hits.distance[0], hits.distance[1], hits.distance[2]});
        result.kind = SlideResult::Kind::Stop;
        // Distances run from the centre, so half the length comes off to stop the front at the
        // obstacle. From 100 with half length 20 and nearest 80, a positive swipe gives 160 less
        // kSettleTicks. A car already resting at that gap gets its own position back, which
        // Search::Moves drops as no move.
        result.position = origin + sign * (nearest - car.halfLength - kSettleTicks);
        return result;
    };

    SlideResult result = outcome(closed);
    const SlideResult other = outcome(open);
    // Different rays or distances do not matter by themselves, only a different kind or resting
    // place. The position returned is that of the closed reading.
    result.ambiguous = other.kind != result.kind || (result.kind == SlideResult::Kind::Stop && other.position != result.position);
    if (result.kind == SlideResult::Kind::Stop) {
        const int newMin = result.position - car.halfLength, newMax = result.position + car.halfLength;
        for (const auto& obstacle : lane.obstacles) {
            Extent at;
            if (!Resolve(obstacle, positions, at)) continue;
            // Three rays can miss an obstacle narrow enough to fit between them, so the resting
            // box is checked against the whole list. The comparisons are strict: touching faces
            // are no overlap.
            if (at.alongMin < newMax && at.alongMax > newMin && at.crossMin < bandMax && at.crossMax > bandMin) {
                result.overlaps = true;
                break;
            }
        }
    }
    return result;
}

}  // namespace levels
