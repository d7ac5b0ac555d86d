// Rays through a world of boxes: the free-path rays of a swiped car, seams, layers, ties.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Boxes.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using test::Car;
using test::Solid;
using test::Trigger;

constexpr int kIgnoreRaycast = LayerMask::kIgnoreRaycast;

// The three rays of a car swiped along +x: centre line and both long sides, from its bounds.
struct SideRays {
    // Lower and upper mean the smaller and the larger z, not height; all three points share the
    // car's x and y.
    Vec3 centre, lower, upper;
};

// The origins lie at the middle of the car's length, inside it or on its long sides. The car
// should therefore be on the ignored layer before rays are cast from them.
SideRays RaysAlongX(const PhysicsWorld& world, ColliderId car)
{
    const Bounds b = world.bounds(car);
    return {b.center, {b.center.x, b.center.y, b.min().z}, {b.center.x, b.center.y, b.max().z}};
}

// A miss becomes kNoCollider, so a caller can compare the result with an expected id without
// testing for a hit first.
ColliderId HitId(const PhysicsWorld& world, const Vec3& origin, const Vec3& direction, float reach = 500.f)
{
    auto hit = world.Raycast(origin, direction, reach);
    return hit ? hit->collider : kNoCollider;
}

class FreePath : public ::testing::Test {
protected:
    // A lot with 10-unit lanes along x: the swiped car in the middle lane, cars in the lanes on
    // either side touching its long sides, and the right road.
    void SetUp() override
    {
        // With the default length of 30 and a quarter turn, the car covers x from -15 to 15 and z
        // from -5 to 5. The neighbours' centres lie 10 to either side, so they share its long
        // sides exactly.
        swiped = world.AddBox(Car(0, 0, true));
        // Without this the outer rays would run between the car's own side and a neighbour's, a
        // joint that stops a ray at once.
        world.SetLayer(swiped, kIgnoreRaycast);
        // At a length of 50 this car reaches from x = -15 to 35, so it runs on beside whatever a
        // test places ahead in the middle lane.
        above = world.AddBox(Car(10, 10, true, 50));
        below = world.AddBox(Car(-10, -10, true));
        road = world.AddBox(Solid({85, -4, 0}, {15, 0.5f, 100}));
    }

    PhysicsWorld world;
    ColliderId swiped{}, above{}, below{}, road{};
};

TEST_F(FreePath, SideRaysRunPastCarsTouchingTheLaneAndReachTheRoad)
{
    const SideRays rays = RaysAlongX(world, swiped);
    for (const Vec3& origin : {rays.centre, rays.lower, rays.upper}) {
        SCOPED_TRACE(origin.z);
        auto hit = world.Raycast(origin, {1, 0, 0}, 500);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, road);
        // The road begins at 85 - 15 = 70, and the rays start at x = 0.
        EXPECT_NEAR(hit->distance, 70.f, 1e-4f);
        EXPECT_NEAR(hit->point.x, 70.f, 1e-4f);
        EXPECT_EQ(hit->normal, (Vec3{-1, 0, 0}));
    }
}

TEST_F(FreePath, WallCoveringOnlyTheLowerSideStopsOnlyTheLowerRay)
{
    // 12 units beyond the car's front, covering z from -10 to -2.
    const ColliderId wall = world.AddBox(Solid({32, -4, -6}, {5, 2, 4}));
    const SideRays rays = RaysAlongX(world, swiped);
    EXPECT_EQ(HitId(world, rays.centre, {1, 0, 0}), road);
    EXPECT_EQ(HitId(world, rays.upper, {1, 0, 0}), road);
    auto lower = world.Raycast(rays.lower, {1, 0, 0}, 500);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->collider, wall);
    // The wall's near face is at 32 - 5 = 27. The lower ray runs at z = -5, well within the wall's
    // z range, while the centre ray at z = 0 passes 2 units beside it.
    EXPECT_NEAR(lower->distance, 27.f, 1e-4f);
}

TEST_F(FreePath, CarAheadInTheLaneStopsEveryRayAtItsFace)
{
    // Registered after the neighbours: where its sides meet the neighbour above, the ray is
    // stopped at the car ahead, which closes the gap.
    const ColliderId ahead = world.AddBox(Car(40, 0, true));
    // The car ahead covers x from 25 to 55. On the line z = 5 its side and that of the car above
    // face each other from 25 to 35, so the gap closes at 25.
    const SideRays rays = RaysAlongX(world, swiped);
    auto centre = world.Raycast(rays.centre, {1, 0, 0}, 500);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->collider, ahead);
    EXPECT_NEAR(centre->distance, 25.f, 1e-4f);
    auto upper = world.Raycast(rays.upper, {1, 0, 0}, 500);
    ASSERT_TRUE(upper);
    // The car above was registered first, but its side alone did not stop the ray. The hit belongs
    // to the box whose side begins where the gap closes.
    EXPECT_EQ(upper->collider, ahead);
    EXPECT_NEAR(upper->distance, 25.f, 1e-4f);
}

TEST_F(FreePath, RayStopsAtTheFirstOfSeveralBlockers)
{
    // The near face is at 30 - 2 = 28. The second box on the same line must not be reported,
    // although the ray would reach it too.
    const ColliderId near = world.AddBox(Solid({30, -4, 0}, {2, 2, 2}));
    world.AddBox(Solid({40, -4, 0}, {2, 2, 2}));
    auto hit = world.Raycast(RaysAlongX(world, swiped).centre, {1, 0, 0}, 500);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 28.f, 1e-4f);
}

TEST(Raycast, VerticalCarTouchingTheCarAboveMeetsItsFaceFromTheCentre)
{
    PhysicsWorld world;
    const ColliderId swiped = world.AddBox(Car(0, 0, false));
    world.SetLayer(swiped, kIgnoreRaycast);
    const ColliderId aboveCar = world.AddBox(Car(0, 30, false));
    auto hit = world.Raycast(world.bounds(swiped).center, {0, 0, 1}, 500);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, aboveCar);
    // The two cars share the plane z = 15. A ray that crosses a shared face from within the first
    // car meets the second one head-on, which is a hit and not a graze.
    EXPECT_NEAR(hit->distance, 15.f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 15.f, 1e-4f);
}

TEST(Raycast, SeamBetweenWallPiecesIsSolidButOneFaceAloneIsNot)
{
    PhysicsWorld world;
    const ColliderId upperPiece = world.AddBox(Solid({40, 0, 5}, {2, 2, 5}));
    // The piece covers z from 0 to 10 and the ray runs at z = 0, so it only grazes.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 500)) << "running along one piece's face";

    const ColliderId lowerPiece = world.AddBox(Solid({40, 0, -5}, {2, 2, 5}));
    auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 500);
    ASSERT_TRUE(hit) << "the joint of two pieces";
    EXPECT_NEAR(hit->distance, 38.f, 1e-4f);
    // Both pieces begin at the same distance, so the smaller id wins, which is the piece added
    // first.
    EXPECT_EQ(hit->collider, std::min(upperPiece, lowerPiece));
    // The normal comes from the faces the ray would have entered, not from the sides it runs
    // between, so a caller sees an ordinary wall in front of it.
    EXPECT_EQ(hit->normal, (Vec3{-1, 0, 0}));
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 500).size(), 2u);

    // Pieces that meet only after the ray has ended do not stop it.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 37.f));
}

TEST(Raycast, RayFromAFaceMeetsThatBoxOnlyWhenHeadingIntoIt)
{
    PhysicsWorld world;
    const ColliderId box = world.AddBox(Solid({0, 0, 0}, {5, 2, 10}));
    const ColliderId next = world.AddBox(Solid({30, 0, 0}, {5, 2, 10}));

    // The origin lies on the box's far face and the ray leaves it, so the first hit is the next
    // box, whose near face is at 25.
    auto out = world.Raycast({5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->collider, next);

    auto in = world.Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(in);
    EXPECT_EQ(in->collider, box);
    // Entering from the face itself is a hit at distance zero, so callers must not treat zero as a
    // miss.
    EXPECT_FLOAT_EQ(in->distance, 0.f);

    // A box that contains the origin is not reported at all, in either direction of travel through
    // it.
    auto inside = world.RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].collider, next);
}

TEST(Raycast, TouchRuleFindsWhatACarPressesAgainst)
{
    // A car slid up to the one ahead in its lane; short rays from its front corners.
    PhysicsWorld world;
    const ColliderId car = world.AddBox(Car(0, 0, true));
    // This car begins at x = 15, exactly where the first one ends, so the front corners of the
    // first lie on both boxes.
    const ColliderId ahead = world.AddBox(Car(30, 0, true));
    const Bounds b = world.bounds(car);
    const Vec3 corners[] = {{b.max().x, b.center.y, b.max().z}, {b.max().x, b.center.y, b.min().z}};

    QueryFilter touch;
    touch.rule = ContactRule::Touch;
    for (const Vec3& corner : corners) {
        SCOPED_TRACE(corner.z);
        // Both cars lie on the same side of the ray, so unlike a joint between facing sides these
        // two grazes do not close anything.
        EXPECT_TRUE(world.RaycastAll(corner, {1, 0, 0}, 5).empty()) << "grazing does not count by default";
        auto met = world.RaycastAll(corner, {1, 0, 0}, 5, touch);
        ASSERT_EQ(met.size(), 2u) << "the car itself and the one ahead, both at its front";
        // Both are met at distance zero, so their order comes from registration. Callers looking
        // for the neighbour have to skip the car itself.
        EXPECT_EQ(met[0].collider, car);
        EXPECT_EQ(met[1].collider, ahead);
        EXPECT_NEAR(met[1].distance, 0.f, 1e-4f);
    }
}

TEST(Raycast, LayerMaskDecidesWhatTheRayMeets)
{
    PhysicsWorld world;
    const ColliderId ignored = world.AddBox(Solid({10, 0, 0}, {1, 1, 1}, kIgnoreRaycast));
    const ColliderId obstacle = world.AddBox(Solid({20, 0, 0}, {1, 1, 1}, 8));
    const ColliderId plain = world.AddBox(Solid({30, 0, 0}, {1, 1, 1}, 0));
    struct Case {
        const char* name;
        std::uint32_t mask;
        ColliderId expected;
    };
    // The boxes stand at 10, 20 and 30 along the ray, so the expected one is the nearest whose
    // layer is in the mask. Leaving out only the obstacle layer brings the ignored box back in,
    // because such a mask does not exclude it by itself.
    const Case cases[] = {
        {"default: all but Ignore Raycast", LayerMask::DefaultRaycast(), obstacle},
        {"everything", LayerMask::kAll, ignored},
        {"all but the obstacle layer", LayerMask::AllExcept(8), ignored},
        {"only the default layer", LayerMask::Of(0), plain},
        {"nothing", 0u, kNoCollider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryFilter filter;
        filter.layerMask = c.mask;
        auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100, filter);
        EXPECT_EQ(hit ? hit->collider : kNoCollider, c.expected);
    }
    auto all = world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, obstacle);
    EXPECT_EQ(all[1].collider, plain);
}

TEST(Raycast, TriggersAreMetOnlyWhenAsked)
{
    PhysicsWorld world;
    const ColliderId exit = world.AddBox(Trigger({10, 0, 0}, {1, 5, 5}));
    const ColliderId wall = world.AddBox(Solid({20, 0, 0}, {1, 5, 5}));
    // The trigger is nearer, so this shows that it is skipped and does not end the ray.
    EXPECT_EQ(HitId(world, {0, 0, 0}, {1, 0, 0}), wall);
    QueryFilter withTriggers;
    withTriggers.hitTriggers = true;
    auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100, withTriggers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, exit);
}

TEST(Raycast, TiesGoToTheColliderRegisteredFirst)
{
    // Two overlapping boxes whose near faces lie at distance 20 (or nearly).
    struct Case {
        const char* name;
        // The box's centre is placed 5 beyond this value, its half extent along x, so that the
        // near face lands exactly here.
        float secondFace;  // near face of the box registered second
        bool secondWins;
    };
    const Case cases[] = {
        {"same distance", 20.f, false},
        {"second nearer, within the tolerance", 20.f - kContactTolerance * 0.5f, false},
        {"second nearer by a thousandth", 20.f - 1e-3f, true},
        {"second farther", 20.5f, false},
    };
    // Both boxes cover z = 0, each shifted to one side of it. Mirroring swaps the sides, so an
    // outcome that depended on position rather than registration would change.
    for (bool mirrored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mirrored ? ", mirrored" : ""));
            PhysicsWorld world;
            const float z = mirrored ? -0.5f : 0.5f;
            const ColliderId first = world.AddBox(Solid({25, 0, z}, {5, 1, 1}));
            const ColliderId second = world.AddBox(Solid({c.secondFace + 5, 0, -z}, {5, 1, 1}));
            auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider, c.secondWins ? second : first);
            auto all = world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
            ASSERT_EQ(all.size(), 2u);
            // Sorting by raw distance alone would put the second box first when it is nearer by
            // less than the tolerance, and then the two queries would disagree.
            EXPECT_EQ(all[0].collider, hit->collider) << "RaycastAll starts with the closest hit";
        }
    }
}

TEST(Raycast, AllHitsAreSortedByDistanceThenRegistration)
{
    PhysicsWorld world;
    // The boxes are added in an order that differs from their distances, so returning them as
    // registered would fail.
    const ColliderId far = world.AddBox(Solid({31, 0, 0}, {1, 1, 1}));
    const ColliderId tiedFirst = world.AddBox(Solid({21, 0, 0.5f}, {1, 1, 1}));
    const ColliderId nearest = world.AddBox(Solid({11, 0, 0}, {1, 1, 1}));
    const ColliderId tiedSecond = world.AddBox(Solid({21, 0, -0.5f}, {1, 1, 1}));
    world.AddBox(Solid({11, 0, 5}, {1, 1, 1}));  // off the ray

    auto all = world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, nearest);
    EXPECT_EQ(all[1].collider, tiedFirst);
    EXPECT_EQ(all[2].collider, tiedSecond);
    EXPECT_EQ(all[3].collider, far);
    EXPECT_NEAR(all[0].distance, 10.f, 1e-4f);
    EXPECT_NEAR(all[3].distance, 30.f, 1e-4f);
    // Exact equality is intended: it shows that the order of these two was decided by registration
    // alone.
    EXPECT_EQ(all[1].distance, all[2].distance);
}

TEST(Raycast, ReachAndDirectionLength)
{
    PhysicsWorld world;
    const ColliderId far = world.AddBox(Solid({0, 0, 5000}, {10, 10, 10}));
    auto unlimited = world.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(unlimited);
    EXPECT_EQ(unlimited->collider, far);
    // The near face is at 5000 - 10 = 4990. The margin is wider than elsewhere because floats are
    // coarser at this distance.
    EXPECT_NEAR(unlimited->distance, 4990.f, 1e-2f);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4000));
    auto scaled = world.Raycast({0, 0, 0}, {0, 0, 7}, 5000);
    ASSERT_TRUE(scaled) << "the direction is normalised; the reach is in world units";
    // Used with its length of 7, the direction would give a distance of about 713 instead.
    EXPECT_NEAR(scaled->distance, 4990.f, 1e-2f);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST(Raycast, SeesPoseLayerAndRemovalAtOnce)
{
    PhysicsWorld world;
    const ColliderId box = world.AddBox(Solid({0, 0, 50}, {1, 1, 1}, 8));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}));
    world.SetPose(box, {20, 0, 0}, math::Euler(0, 45, 0));
    auto hit = world.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit) << "moved into the ray without a step";
    // Turned by 45 degrees the box points an edge at the ray, which reaches sqrt(2) from the
    // centre, so the hit is at about 18.586.
    EXPECT_NEAR(hit->distance, 20.f - std::sqrt(2.f), 1e-4f);

    world.SetLayer(box, kIgnoreRaycast);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}));
    world.SetLayer(box, 8);
    // Replaces position, rotation and size together: with a half extent of 5 and no turn the near
    // face moves to 15.
    world.SetBox(box, OrientedBox{{20, 0, 0}, math::Identity(), {5, 1, 1}});
    auto grown = world.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(grown);
    EXPECT_NEAR(grown->distance, 15.f, 1e-4f);

    world.Remove(box);
    EXPECT_FALSE(world.Contains(box));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(world.colliderCount(), 0u);
}

TEST(Raycast, BadInputIsLoggedAndMeetsNothing)
{
    PhysicsWorld world;
    world.AddBox(Solid({10, 0, 0}, {1, 1, 1}));
    testing_support::LogCapture log;
    // A zero direction has no normalised form, so the query ends with a log line and no hit.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(world.RaycastAll({NAN, 0, 0}, {1, 0, 0}).empty());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, -1.f));
    // Each bad call logs exactly one line, which also shows that a rejected ray is not tried
    // against the boxes one by one.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Raycast: ray from"));
    EXPECT_TRUE(log.Contains("RaycastAll: non-finite ray"));
    EXPECT_TRUE(log.Contains("max distance"));
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0})) << "the world still works";
}

TEST(OverlapBox, FindsWhatPenetratesTheArea)
{
    PhysicsWorld world;
    const ColliderId touching = world.AddBox(Solid({15, 0, 0}, {5, 1, 1}));
    const ColliderId inside = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}, 8));
    // This long thin box is centred on the area's left side and turned, so only part of it lies
    // inside. It is found by its real shape crossing the area.
    const ColliderId across = world.AddBox(Solid({-10, 0, 0}, {1, 1, 20}, 0, 0, math::Euler(0, 45, 0)));
    const ColliderId trigger = world.AddBox(Trigger({5, 0, 5}, {1, 1, 1}));
    const ColliderId ignored = world.AddBox(Solid({0, 0, -5}, {1, 1, 1}, kIgnoreRaycast));
    const Bounds area = Bounds::FromMinMax({-10, -1, -10}, {10, 1, 10});

    // Results follow registration, not distance. The default filter drops the trigger and the
    // ignored layer, and the box that only shares the plane x = 10 does not penetrate.
    EXPECT_EQ(world.OverlapBox(area), (std::vector<ColliderId>{inside, across}));
    QueryFilter everything;
    everything.layerMask = LayerMask::kAll;
    everything.hitTriggers = true;
    EXPECT_EQ(world.OverlapBox(area, everything), (std::vector<ColliderId>{inside, across, trigger, ignored}));
    everything.rule = ContactRule::Touch;
    EXPECT_EQ(world.OverlapBox(area, everything), (std::vector<ColliderId>{touching, inside, across, trigger, ignored}));

    // A turned area.
    const OrientedBox diamond{{0, 0, 0}, math::Euler(0, 45, 0), {1, 1, 1}};
    // The turned area reaches only sqrt(2) from the origin, while the long box passes about 7 away
    // from it, so just the box at the centre remains.
    EXPECT_EQ(world.OverlapBox(diamond), (std::vector<ColliderId>{inside}));
}

TEST(Colliders, BadSettingsAreLoggedAndLoseNothing)
{
    PhysicsWorld world;
    testing_support::LogCapture log;
    // Two settings are wrong at once and each is repaired with its own log line: the negative half
    // extent becomes positive, and layer 40, which has no bit in a 32-bit mask, becomes 0.
    const ColliderId box = world.AddBox(Solid({0, 0, 0}, {-2, 1, 1}, 40));
    ASSERT_NE(box, kNoCollider);
    EXPECT_EQ(world.box(box).halfExtents, (Vec3{2, 1, 1}));
    EXPECT_EQ(world.layer(box), 0);
    EXPECT_EQ(log.lines().size(), 2u);

    log.Clear();
    world.SetPose(box, {NAN, 0, 0}, math::Identity());
    world.SetLayer(box, -1);
    // This id was not handed out by the world, and its slot lies beyond the single one in use, so
    // the lookup must cope with an index out of range.
    world.SetPose(ColliderId{7, 12345}, {0, 0, 0}, math::Identity());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains("no collider 12345 (slot 7)"));
    EXPECT_EQ(world.box(box).center, (Vec3{0, 0, 0}));
    EXPECT_EQ(world.layer(box), 0);
    // A centre that is not finite has no sensible repair, so unlike the settings above it leads to
    // no collider at all, and callers must check for that id.
    EXPECT_EQ(world.AddBox(Solid({INFINITY, 0, 0}, {1, 1, 1})), kNoCollider);
}

}  // namespace
}  // namespace engine
