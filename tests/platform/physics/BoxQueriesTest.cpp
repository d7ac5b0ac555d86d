// The contact rules of the exact box tests, case by case, and the same cases with the whole
// scene turned (so float noise from rotations must not change any decision).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxQueries.h"

namespace engine {
namespace {

using Kind = RayBoxContact::Kind;

// The rows below place boxes and rays half of this inside or outside a face, and others a
// thousandth away that must count as real penetration. They hold only while the tolerance stays
// below 1e-3.
constexpr float kTol = kContactTolerance;

// A car-like box: 10 wide (x), 4 high, 20 long (z), centred at the origin.
const Vec3 kHalf{5.f, 2.f, 10.f};

// Positions, directions and normals are written in the box's own frame, with the box unturned at
// the origin. The test applies each Turn to them, while distances are used as they stand because a
// rotation and a shift leave lengths alone.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    Kind penetrate;  // outcome under ContactRule::Penetrate
    // Rows that miss carry 0 here, and that 0 is not compared with anything.
    float distance;  // for hits (and the graze start)
    Vec3 normal;     // for hits
    Kind touch;      // outcome under ContactRule::Touch
    // Compared only when the Touch outcome is a hit. The normal is not checked under that rule.
    float touchDistance;
};

const std::vector<RayCase>& RayCases()
{
    // Distances follow from the half extents: from x = -20 the face at x = -5 is 15 away, and from
    // z = -30 the face at z = -10 is 20 away. The corner row moves 5 along both x and z, from
    // (-10, -5) to the edge at (-5, -10), so it travels 5 * sqrt(2). The diagonal row reaches x =
    // -5 at z = 0 after 10 on both axes, so 10 * sqrt(2).
    static const std::vector<RayCase> cases = {
        {"head-on", {-20, 0, 0}, {1, 0, 0}, 100, Kind::Hit, 15, {-1, 0, 0}, Kind::Hit, 15},
        {"head-on through the centre line of a face", {0, 0, -30}, {0, 0, 1}, 100, Kind::Hit, 20, {0, 0, -1}, Kind::Hit, 20},
        {"along a side face", {5, 0, -30}, {0, 0, 1}, 100, Kind::Graze, 20, {1, 0, 0}, Kind::Hit, 20},
        {"along a side face, inside the tolerance",
         {5 - kTol * 0.5f, 0, -30},
         {0, 0, 1},
         100,
         Kind::Graze,
         20,
         {1, 0, 0},
         Kind::Hit,
         20},
        {"just outside a side face, inside the tolerance",
         {5 + kTol * 0.5f, 0, -30},
         {0, 0, 1},
         100,
         Kind::Graze,
         20,
         {1, 0, 0},
         Kind::Hit,
         20},
        {"a thousandth inside a side face", {5 - 1e-3f, 0, -30}, {0, 0, 1}, 100, Kind::Hit, 20, {0, 0, -1}, Kind::Hit, 20},
        {"beside the box", {5.01f, 0, -30}, {0, 0, 1}, 100, Kind::Miss, 0, {}, Kind::Miss, 0},
        {"along an edge", {5, 2, -30}, {0, 0, 1}, 100, Kind::Miss, 0, {}, Kind::Hit, 20},
        {"through a corner only",
         {-10, 0, -5},
         glm::normalize(Vec3{1, 0, -1}),
         100,
         Kind::Miss,
         0,
         {},
         Kind::Hit,
         5 * std::sqrt(2.f)},
        {"diagonal into a face",
         {-15, 0, -10},
         glm::normalize(Vec3{1, 0, 1}),
         100,
         Kind::Hit,
         10 * std::sqrt(2.f),
         {-1, 0, 0},
         Kind::Hit,
         10 * std::sqrt(2.f)},
        {"from inside", {0, 0, 0}, {1, 0, 0}, 100, Kind::Miss, 0, {}, Kind::Miss, 0},
        {"from inside, near a face", {4.99f, 0, 0}, {1, 0, 0}, 100, Kind::Miss, 0, {}, Kind::Miss, 0},
        {"from a face, heading in", {-5, 0, 0}, {1, 0, 0}, 100, Kind::Hit, 0, {-1, 0, 0}, Kind::Hit, 0},
        {"from a face, heading out", {5, 0, 0}, {1, 0, 0}, 100, Kind::Miss, 0, {}, Kind::Hit, 0},
        {"from a face, heading along it", {5, 0, 0}, {0, 0, 1}, 100, Kind::Graze, 0, {1, 0, 0}, Kind::Hit, 0},
        {"box behind the origin", {20, 0, 0}, {1, 0, 0}, 100, Kind::Miss, 0, {}, Kind::Miss, 0},
        {"ends exactly on the face", {-20, 0, 0}, {1, 0, 0}, 15, Kind::Miss, 0, {}, Kind::Hit, 15},
        {"ends just past the face", {-20, 0, 0}, {1, 0, 0}, 15.01f, Kind::Hit, 15, {-1, 0, 0}, Kind::Hit, 15},
        {"unlimited", {-2000, 0, 0}, {1, 0, 0}, INFINITY, Kind::Hit, 1995, {-1, 0, 0}, Kind::Hit, 1995},
    };
    return cases;
}

struct Turn {
    const char* name;
    Quat rotation;
    Vec3 center;
};

// The unturned pose comes first as the baseline. If it passes and a later pose fails, the cause is
// the rotation or the offset rather than the expected outcome in the table.
const std::vector<Turn>& Turns()
{
    static const std::vector<Turn> turns = {
        {"unturned", math::Identity(), {0, 0, 0}},
        {"quarter turn, on the board", math::Euler(0, 90, 0), {35, -4, 20}},
        {"half turn", math::Euler(0, 180, 0), {-45, -4, 60}},
        {"oblique", math::Euler(30, 45, 10), {12.5f, 3, -7}},
    };
    return turns;
}

TEST(BoxRay, FollowsTheContactRulesInAnyPose)
{
    for (const Turn& turn : Turns()) {
        const OrientedBox box{turn.center, turn.rotation, kHalf};
        for (const RayCase& c : RayCases()) {
            SCOPED_TRACE(std::string(turn.name) + ": " + c.name);
            // The case's origin is relative to the box's centre, so it is turned first and shifted
            // afterwards. The direction below is only turned, since adding the centre would change
            // where the ray points.
            const Vec3 origin = turn.center + turn.rotation * c.origin;
            const Vec3 direction = turn.rotation * c.direction;

            const RayBoxContact p = IntersectRay(origin, direction, c.maxDistance, box, ContactRule::Penetrate);
            // A wrong kind ends the whole test, so the cases after it are not run. The distance
            // and normal checks below make sense only for the expected kind.
            ASSERT_EQ(p.kind, c.penetrate);
            if (p.kind != Kind::Miss) {
                // The margin has to cover the unlimited row too: near 2000 neighbouring floats are
                // already about 1.2e-4 apart.
                EXPECT_NEAR(p.distance, c.distance, 1e-3f);
            }
            if (p.kind == Kind::Hit) {
                const Vec3 normal = turn.rotation * c.normal;
                // For unit vectors a dot product of 1 means the same direction, so this also
                // catches a flipped normal, which would give -1.
                EXPECT_NEAR(glm::dot(p.normal, normal), 1.f, 1e-5f);
            }
            if (p.kind == Kind::Graze) {
                // For a graze this is the normal of the face the ray runs along, not of the end
                // face it would go in through.
                EXPECT_NEAR(glm::dot(p.normal, turn.rotation * c.normal), 1.f, 1e-5f);
            }

            // No row expects a graze here: what Penetrate reports as a graze is a plain hit under
            // Touch, and so is a ray along an edge, which Penetrate misses.
            const RayBoxContact t = IntersectRay(origin, direction, c.maxDistance, box, ContactRule::Touch);
            ASSERT_EQ(t.kind, c.touch);
            if (t.kind == Kind::Hit) {
                EXPECT_NEAR(t.distance, c.touchDistance, 1e-3f);
            }
        }
    }
}

TEST(BoxRay, GrazeReportsTheStretchAlongTheFaceAndTheFaceItWouldEnter)
{
    const OrientedBox box{{0, 0, 0}, math::Identity(), kHalf};
    // The ray lies in the plane of the face x = -5. That face spans z from -10 to 10, so starting
    // at z = -30 the stretch runs from distance 20 to 40.
    const RayBoxContact c = IntersectRay({-5, 0, -30}, {0, 0, 1}, 100, box, ContactRule::Penetrate);
    ASSERT_EQ(c.kind, Kind::Graze);
    EXPECT_NEAR(c.distance, 20.f, 1e-4f);
    EXPECT_NEAR(c.grazeEnd, 40.f, 1e-4f);
    EXPECT_EQ(c.normal, (Vec3{-1, 0, 0}));
    // The two normals differ: the ray slides along the face looking to -x, but if it were blocked
    // it would be stopped by the end face looking to -z.
    EXPECT_EQ(c.entryNormal, (Vec3{0, 0, -1}));

    // Cut short by the ray's length.
    const RayBoxContact shorter = IntersectRay({-5, 0, -30}, {0, 0, 1}, 25, box, ContactRule::Penetrate);
    // The stretch still begins at 20, and its end is the smaller of 40 and the ray's length of 25.
    ASSERT_EQ(shorter.kind, Kind::Graze);
    EXPECT_NEAR(shorter.grazeEnd, 25.f, 1e-4f);
}

// A plate without thickness has no inside to penetrate, so under Penetrate a ray counts as a hit
// when it passes from one side of the plane to the other. Starting on the plate or running within
// it is contact for Touch only.
TEST(BoxRay, FlatPlateIsMetByCrossingItsPlaneNotByLyingInIt)
{
    // The lot: 100 x 100, no thickness, at the board's height.
    const OrientedBox plate{{0, -4, 0}, math::Identity(), {50, 0, 50}};
    struct Case {
        const char* name;
        Vec3 origin, direction;
        Kind penetrate, touch;
        // One distance serves both rules and is read only for hits. The slanted ray drops 10 at 45
        // degrees and so travels 10 * sqrt(2); the one in the plane goes from x = -80 to the rim
        // at x = -50, which is 30.
        float distance;
    };
    const Case cases[] = {
        {"from above", {10, 6, 10}, {0, -1, 0}, Kind::Hit, Kind::Hit, 10},
        {"from below", {10, -14, 10}, {0, 1, 0}, Kind::Hit, Kind::Hit, 10},
        {"slanted", {0, 6, 0}, glm::normalize(Vec3{1, -1, 0}), Kind::Hit, Kind::Hit, 10 * std::sqrt(2.f)},
        {"outside its area", {60, 6, 0}, {0, -1, 0}, Kind::Miss, Kind::Miss, 0},
        {"in its plane", {-80, -4, 0}, {1, 0, 0}, Kind::Miss, Kind::Hit, 30},
        {"starting on it", {0, -4, 0}, {0, -1, 0}, Kind::Miss, Kind::Hit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RayBoxContact p = IntersectRay(c.origin, c.direction, 100, plate, ContactRule::Penetrate);
        EXPECT_EQ(p.kind, c.penetrate);
        if (p.kind == Kind::Hit) {
            EXPECT_NEAR(p.distance, c.distance, 1e-4f);
        }
        const RayBoxContact t = IntersectRay(c.origin, c.direction, 100, plate, ContactRule::Touch);
        EXPECT_EQ(t.kind, c.touch);
        if (t.kind == Kind::Hit) {
            EXPECT_NEAR(t.distance, c.distance, 1e-4f);
        }
    }
}

TEST(BoxOverlap, NeedsPenetrationBeyondTheTolerance)
{
    const OrientedBox a{{0, 0, 0}, math::Identity(), kHalf};
    struct Case {
        const char* name;
        OrientedBox b;
        bool penetrate, touch;
    };
    // Turned a quarter, the neighbour reaches 10 along x instead of 5, so its face meets the one
    // at x = 5 when its centre is at 15.
    const Quat quarter = math::Euler(0, 90, 0);
    const Quat diamond = math::Euler(0, 45, 0);
    // A cube of half extent 1 turned by 45 degrees reaches sqrt(2) along x. A centre at 5 + r2
    // therefore puts its edge exactly on the face x = 5, and 0.01 less presses it in.
    const float r2 = std::sqrt(2.f);
    const Case cases[] = {
        {"faces touching", {{10, 0, 0}, math::Identity(), kHalf}, false, true},
        {"faces touching, neighbour turned a quarter", {{15, 0, 0}, quarter, kHalf}, false, true},
        {"penetrating inside the tolerance", {{10 - kTol * 0.5f, 0, 0}, math::Identity(), kHalf}, false, true},
        {"penetrating by a thousandth", {{10 - 1e-3f, 0, 0}, math::Identity(), kHalf}, true, true},
        {"a gap between", {{10.5f, 0, 0}, math::Identity(), kHalf}, false, false},
        {"end to end in a lane", {{0, 0, 20}, math::Identity(), kHalf}, false, true},
        {"edge touching a face", {{5 + r2, 0, 0}, diamond, {1, 1, 1}}, false, true},
        {"edge pressed into a face", {{5 + r2 - 0.01f, 0, 0}, diamond, {1, 1, 1}}, true, true},
        {"corners touching", {{10, 4, 20}, math::Identity(), kHalf}, false, true},
        {"inside", {{1, 0, 2}, math::Euler(10, 20, 30), {1, 1, 1}}, true, true},
        {"flat plate under a standing box", {{0, -2, 0}, math::Identity(), {50, 0, 50}}, false, true},
        {"flat plate cutting through", {{0, -1, 0}, math::Identity(), {50, 0, 50}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlap(a, c.b, ContactRule::Penetrate), c.penetrate);
        // Swapping the arguments swaps whose axes are tried first, which must not change the
        // answer.
        EXPECT_EQ(Overlap(c.b, a, ContactRule::Penetrate), c.penetrate);
        EXPECT_EQ(Overlap(a, c.b, ContactRule::Touch), c.touch);
    }
}

TEST(BoxOverlap, EdgeAgainstEdgeIsSeparatedByTheirCrossAxis)
{
    // Two cubes turned so that only the cross product of two edges separates them: a ridge
    // along x under a ridge along z. Every face normal sees their shadows overlap.
    const OrientedBox lower{{0, 0, 0}, math::Euler(45, 0, 0), {1, 1, 1}};
    // Each ridge rises sqrt(2) from its cube's centre, half the diagonal of a 2 by 2 square, so
    // the two edges meet when the centres are about 2.828 apart.
    const float touching = 2 * std::sqrt(2.f);
    auto upper = [](float y) { return OrientedBox{{0, y, 0}, math::Euler(0, 0, 45), {1, 1, 1}}; };

    // The height steps through a gap, exact contact and penetration. Only at exact contact do the
    // two rules disagree. A test that left out the edge cross products would report an overlap
    // even across the gap.
    EXPECT_FALSE(Overlap(lower, upper(touching + 0.1f), ContactRule::Penetrate));
    EXPECT_FALSE(Overlap(lower, upper(touching + 0.1f), ContactRule::Touch));
    EXPECT_FALSE(Overlap(lower, upper(touching), ContactRule::Penetrate));
    EXPECT_TRUE(Overlap(lower, upper(touching), ContactRule::Touch));
    EXPECT_TRUE(Overlap(lower, upper(touching - 0.01f), ContactRule::Penetrate));
}

TEST(BoxBounds, EncloseTheTurnedBox)
{
    struct Case {
        const char* name;
        Quat rotation;
        Vec3 extents;
    };
    // At 45 degrees both horizontal half extents add their share to each world axis: (5 + 10) /
    // sqrt(2), about 10.607.
    const float d = 15 / std::sqrt(2.f);
    const Case cases[] = {
        {"unturned", math::Identity(), {5, 2, 10}},
        {"quarter turn", math::Euler(0, 90, 0), {10, 2, 5}},
        {"eighth turn", math::Euler(0, 45, 0), {d, 2, d}},
        {"on its side", math::Euler(0, 0, 90), {2, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = WorldBounds({{30, -4, 10}, c.rotation, kHalf});
        // The centre has to come through exactly, while the extents are allowed rounding from the
        // rotation.
        EXPECT_EQ(b.center, (Vec3{30, -4, 10}));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], c.extents[i], 1e-5f) << "axis " << i;
    }
}

TEST(BoxBounds, MinMaxAndClosedTests)
{
    // Minimum and maximum share y = -4, so these bounds are flat. They must still contain points
    // in that plane and intersect a box whose y range crosses it.
    const Bounds b = Bounds::FromMinMax({-20, -4, -30}, {20, -4, 30});
    EXPECT_EQ(b.center, (Vec3{0, -4, 0}));
    EXPECT_EQ(b.size(), (Vec3{40, 0, 60}));
    // A corner counts as inside because the limits themselves belong to the bounds. In the same
    // way the box below intersects although the two share only the plane x = 20.
    EXPECT_TRUE(b.Contains({20, -4, -30}));
    EXPECT_FALSE(b.Contains({20.01f, -4, 0}));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({20, -5, 0}, {30, 0, 5})));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({20.5f, -5, 0}, {30, 0, 5})));

    Bounds grown = b;
    // The point widens only the sides it lies beyond: x grows from 20 to 25 and the top from -4 to
    // 0, while the minimum stays.
    grown.Encapsulate(Vec3{25, 0, 0});
    EXPECT_EQ(grown.min(), (Vec3{-20, -4, -30}));
    EXPECT_EQ(grown.max(), (Vec3{25, 0, 30}));
}

}  // namespace
}  // namespace engine
