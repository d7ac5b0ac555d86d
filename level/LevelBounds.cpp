/*
 * Checks a level record field by field and returns the first fault as a sentence, or an empty
 * string when every check passes. The helpers return an optional fault, and the two functions at
 * the end chain them and stop at the first one set. The order matters: the lot is checked before a
 * box is made from it, and counts are checked before the loops that depend on them. Positions are
 * compared as flat boxes seen from above, using x and z.
 */
#include "level/LevelBounds.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "level/BoardGeometry.h"

namespace GamePlay {
namespace {

namespace geo = Geometry;

// The shortest text that reads back as the same float, without an exponent below a billion.
std::string Number(float value)
{
    // Fixed notation of a tiny float needs just under 50 characters, so 64 hold any value that
    // takes that branch. NaN and infinity fail the comparison and go to the general form.
    char text[64];
    const auto result = std::fabs(value) < 1e9f ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                                                : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
std::string Number(std::size_t value) { return std::to_string(value); }
// An int argument would be ambiguous between the three overloads, which is why int fields go
// through std::to_string in the messages.
std::string Number(long long value) { return std::to_string(value); }

std::string Indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// A rectangle in board units with its sides along the x and z axes.
struct Box {
    float minX, maxX, minZ, maxZ;

    Box Grown(float by) const { return {minX - by, maxX + by, minZ - by, maxZ + by}; }
    bool Holds(const Box& inner) const
    {
        // The tolerance widens this box, so a car flush with the lot's edge is not refused over
        // float rounding. A NaN coordinate fails the comparisons and counts as outside.
        const float e = Bounds::kOverlapTolerance;
        return inner.minX >= minX - e && inner.maxX <= maxX + e && inner.minZ >= minZ - e && inner.maxZ <= maxZ + e;
    }
    bool Holds(float x, float z) const { return Holds(Box{x, x, z, z}); }
    bool Overlaps(const Box& other) const
    {
        // Here the tolerance works the other way: boxes must share more than it on both axes. If
        // one box ends at x = 10 and the next begins there, 10 < 10 - 0.001 is false and they do
        // not overlap.
        const float e = Bounds::kOverlapTolerance;
        return minX < other.maxX - e && other.minX < maxX - e && minZ < other.maxZ - e && other.minZ < maxZ - e;
    }
};

// The lot as the board builds it: centred on the origin, ten units a cell, and for an unblock
// challenge half a cell more on every side for the wall ring.
Box LotOf(const Float_Vector& planeScale, float marginCells)
{
    // A PlaneScale.x of 6 gives -30 to 30 with no margin, and -35 to 35 with a margin of one cell.
    const float halfX = (planeScale.x + marginCells) * geo::kCell / 2, halfZ = (planeScale.z + marginCells) * geo::kCell / 2;
    return {-halfX, halfX, -halfZ, halfZ};
}

// A car's collider from above: two cells wide, its class's length long, less the margin.
Box ColliderOf(const CarDataNew& car)
{
    // Scale decides only the length class and the direction; the size comes from the class. A
    // footprint of 5 by 2 sums to 7, which is X5, so the box is five cells long and lies along x.
    const int cells = CarTypeOf(car.Scale) == CarType::X5 ? 5 : CarTypeOf(car.Scale) == CarType::X4 ? 4 : 3;
    const float halfLength = geo::CarLength(cells) / 2, halfWidth = geo::kCarWidth / 2;
    const bool horizontal = OrientationOf(car.Scale) == VehicleOrientation::Horizontal;
    const float hx = horizontal ? halfLength : halfWidth, hz = horizontal ? halfWidth : halfLength;
    return {car.Position.x - hx, car.Position.x + hx, car.Position.z - hz, car.Position.z + hz};
}

std::optional<std::string> CheckLot(const Float_Vector& planeScale)
{
    using namespace Bounds;
    const auto side = [](const char* name, float cells) -> std::optional<std::string> {
        // The test asks for what is allowed instead of what is not, so NaN fails it and is
        // reported.
        if (cells >= kMinLotCells && cells <= kMaxLotCells) return std::nullopt;
        return std::string("PlaneScale.") + name + " is " + Number(cells) + ", outside " + Number(kMinLotCells) + " to " +
               Number(kMaxLotCells) + " cells";
    };
    if (auto fault = side("x", planeScale.x)) return fault;
    if (auto fault = side("z", planeScale.z)) return fault;
    // Negated for the same reason: a NaN height must not slip through.
    if (!(planeScale.y > 0 && planeScale.y <= kMaxLotHeight))
        return "PlaneScale.y is " + Number(planeScale.y) + "; it must be above 0 and at most " + Number(kMaxLotHeight);
    return std::nullopt;
}

std::optional<std::string> CheckCount(const char* list, std::size_t count, std::size_t most)
{
    // A list of exactly the limit still passes.
    if (count <= most) return std::nullopt;
    return std::string(list) + " has " + Number(count) + " entries, more than " + Number(most);
}

// Cars: within the count, sized, on the lot and clear of each other.
std::optional<std::string> CheckCars(const std::vector<CarDataNew>& cars, const Box& lot)
{
    using namespace Bounds;
    if (cars.empty()) return std::string("CarData is empty: a board needs at least one car");
    // Checked before the pairwise test below, whose work grows with the square of the count: 200
    // cars make at most 19900 pairs.
    if (auto fault = CheckCount("CarData", cars.size(), kMaxCars)) return fault;
    std::vector<Box> colliders;
    colliders.reserve(cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Float_Vector& scale = cars[i].Scale;
        // Both sides are checked before the collider is built, since its class and direction are
        // read from them.
        for (const auto& [name, cells] : {std::pair{"x", scale.x}, std::pair{"z", scale.z}})
            if (!(cells > 0 && cells <= kMaxFootprintCells))
                return Indexed("CarData", i) + ".Scale." + name + " is " + Number(cells) + "; it must be above 0 and at most " +
                       Number(kMaxFootprintCells) + " cells";
        const Box collider = ColliderOf(cars[i]);
        if (!lot.Holds(collider))
            return Indexed("CarData", i) + " at (" + Number(cars[i].Position.x) + ", " + Number(cars[i].Position.z) +
                   ") does not stand on the lot, which runs from " + Number(lot.minX) + " to " + Number(lot.maxX) +
                   " across and " + Number(lot.minZ) + " to " + Number(lot.maxZ) + " along";
        // Compares with the earlier cars only, so each pair is tested once and the message names
        // the later car first.
        for (std::size_t j = 0; j < colliders.size(); ++j)
            if (colliders[j].Overlaps(collider)) return Indexed("CarData", i) + " overlaps car " + std::to_string(j);
        colliders.push_back(collider);
    }
    return std::nullopt;
}

std::optional<std::string> CheckPoints(const char* list, const std::vector<Float_Vector>& points, std::size_t most,
                                       const Box& lot)
{
    if (auto fault = CheckCount(list, points.size(), most)) return fault;
    // A lot from -30 to 30 accepts points from -40 to 40.
    const Box area = lot.Grown(Bounds::kMaxOutsideLot);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!area.Holds(points[i].x, points[i].z))
            return Indexed(list, i) + " at (" + Number(points[i].x) + ", " + Number(points[i].z) + ") is more than " +
                   Number(Bounds::kMaxOutsideLot) + " units outside the lot";
    return std::nullopt;
}

// The grouped paths: as many counts as paths, each positive, none running past the points.
std::optional<std::string> CheckPathCounts(const LevelData& level)
{
    // With no grouped points the counts are not looked at, so they may be absent.
    if (level.MovingObstaclePaths.empty()) return std::nullopt;
    if (!level.MovingObstaclePathsCount) return std::string("MovingObstaclePathsCount is missing");
    const auto& counts = *level.MovingObstaclePathsCount;
    if (auto fault = CheckCount("MovingObstaclePathsCount", counts.size(), Bounds::kMaxGroupedPaths)) return fault;
    // Signed, so that the comparison with a negative int count does not wrap.
    long long left = static_cast<long long>(level.MovingObstaclePaths.size());
    // Ends when the points are used up or the counts run out, the same reading as
    // LevelGenerator::Group_Paths. Five points with counts 3, 2, 9 pass because the 9 is never
    // reached; with the single count 3, two points remain and that passes too.
    for (std::size_t i = 0; i < counts.size() && left > 0; ++i) {
        if (counts[i] <= 0)
            return "MovingObstaclePathsCount count " + std::to_string(counts[i]) + " of path " + std::to_string(i) +
                   " is not positive";
        if (counts[i] > left)
            return "MovingObstaclePathsCount count " + std::to_string(counts[i]) + " of path " + std::to_string(i) +
                   " is more than the " + Number(left) + " points left";
        left -= counts[i];
    }
    return std::nullopt;
}

}  // namespace

std::string CheckLevelData(const LevelData& level)
{
    using namespace Bounds;
    if (auto fault = CheckLot(level.PlaneScale)) return *fault;
    // Regular levels and boss challenges have no wall ring, hence no margin.
    const Box lot = LotOf(level.PlaneScale, 0);
    if (auto fault = CheckCars(level.CarData, lot)) return *fault;
    // Every car needs its number; the reward draws once per entry.
    if (!level.CarId) return "CarId is missing: CarId must hold one number per car";
    // More numbers than cars are accepted, up to the car limit. With 3 numbers for 5 cars the
    // message names car 3, the first one without an entry, as cars count from 0.
    if (level.CarId->size() < level.CarData.size())
        return "CarId has no entry for car " + Number(level.CarId->size()) + ": CarId must hold one number per car";
    if (auto fault = CheckCount("CarId", level.CarId->size(), kMaxCars)) return *fault;
    if (auto fault = CheckPoints("WallData", level.WallData, kMaxWalls, lot)) return *fault;
    if (auto fault = CheckPoints("MovingObstaclePath", level.MovingObstaclePath, kMaxSinglePathPoints, lot)) return *fault;
    if (auto fault = CheckPoints("MovingObstaclePaths", level.MovingObstaclePaths, kMaxGroupedPathPoints, lot)) return *fault;
    if (auto fault = CheckPathCounts(level)) return *fault;
    const int m = level.ChallengeTimeMultiplier;
    // The limit also keeps the targets that Generate_Level derives from it small: 10000 gives
    // 11000 moves.
    if (m < 0 || m > kMaxChallengeTimeMultiplier)
        return "ChallengeTimeMultiplier is " + std::to_string(m) + ", outside 0 to " +
               std::to_string(kMaxChallengeTimeMultiplier);
    return {};
}

std::string CheckUnblockChallenge(const UnblockCarChallengeData& challenge)
{
    using namespace Bounds;
    if (auto fault = CheckLot(challenge.PlaneScale)) return *fault;
    // The margin of one cell lets cars stand up to half a cell beyond PlaneScale on each side,
    // matching the lot that Generate_Level enlarges for this mode.
    if (auto fault = CheckCars(challenge.CarData, LotOf(challenge.PlaneScale, 1))) return *fault;
    // Signed, so that negative indices compare correctly with it.
    const long long cars = static_cast<long long>(challenge.CarData.size());
    if (challenge.trueCarIndex < 0 || challenge.trueCarIndex >= cars)
        return "trueCarIndex " + std::to_string(challenge.trueCarIndex) + " names no car: CarData has " + Number(cars);
    if (auto fault = CheckCount("hintDataList", challenge.hintDataList.size(), kMaxHintSteps)) return *fault;
    for (std::size_t i = 0; i < challenge.hintDataList.size(); ++i) {
        const HintData& step = challenge.hintDataList[i];
        if (step.index < 0 || step.index >= cars)
            return Indexed("hintDataList", i) + ".index " + std::to_string(step.index) + " names no car: CarData has " +
                   Number(cars);
        // Testing both ends avoids negating the value, which would overflow for the lowest int.
        // Zero is accepted.
        if (step.direction < -kMaxHintSquares || step.direction > kMaxHintSquares)
            return Indexed("hintDataList", i) + ".direction is " + std::to_string(step.direction) + ", outside " +
                   std::to_string(-kMaxHintSquares) + " to " + std::to_string(kMaxHintSquares);
    }
    return {};
}

}  // namespace GamePlay
