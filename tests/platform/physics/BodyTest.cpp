// Rigid bodies: gravity, forces, kinematic bodies and a thrown figure landing on the lot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Boxes.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using test::Solid;
using test::Trigger;

// Fifty steps make one second; the expected numbers below are worked out from this value.
constexpr float kStep = 0.02f;

void Steps(PhysicsWorld& world, int count)
{
    for (int i = 0; i < count; ++i) world.Step(kStep);
}

TEST(Bodies, FallAsTheStepIntegratesGravity)
{
    PhysicsWorld world;
    const ColliderId body = world.AddBox(Solid({0, 100, 0}, {1, 1, 1}));
    ASSERT_TRUE(world.AddBody(body));
    // One second of falling gives 9.81 units per second. The position formula gives a drop of 9.81
    // * 0.0004 * 1275 = 5.003, where the exact parabola would give 4.905, so the tolerance tells
    // the two apart.
    Steps(world, 50);
    // Velocity first, then position: after n steps y = y0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(world.velocity(body).y, -9.81f, 1e-3f);
    EXPECT_NEAR(world.pose(body).position.y, 100.f - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    // Box sizes are half extents, so the lower face lies 1 below the centre, and the bounds must
    // have moved along with the body.
    EXPECT_NEAR(world.bounds(body).min().y, world.pose(body).position.y - 1.f, 1e-5f);
}

TEST(Bodies, GravitySwitchAndWorldGravity)
{
    PhysicsWorld world;
    const ColliderId pulled = world.AddBox(Solid({0, 100, 0}, {1, 1, 1}));
    const ColliderId floating = world.AddBox(Solid({10, 100, 0}, {1, 1, 1}));
    // The braces hold the mass, the gravity switch and the kinematic flag.
    world.AddBody(pulled, {1.f, true, false});
    world.AddBody(floating, {1.f, false, false});
    world.SetGravity({0, -196.2f, 0});
    EXPECT_EQ(world.gravity(), (Vec3{0, -196.2f, 0}));

    Steps(world, 10);
    // Ten steps are 0.2 s, and 0.2 * 196.2 = 39.24. The floating body is compared exactly, because
    // it must not drift at all.
    EXPECT_NEAR(world.velocity(pulled).y, -39.24f, 1e-3f);
    EXPECT_EQ(world.velocity(floating), (Vec3{0, 0, 0}));
    EXPECT_EQ(world.pose(floating).position, (Vec3{10, 100, 0}));

    world.SetUseGravity(floating, true);
    world.SetGravity(PhysicsWorld::kDefaultGravity);
    Steps(world, 1);
    // One step of default gravity adds 9.81 * 0.02 = 0.1962. The pulled body keeps its earlier
    // speed and gains only that much, so changing gravity does not reset velocities.
    EXPECT_NEAR(world.velocity(floating).y, -0.1962f, 1e-4f);
    EXPECT_NEAR(world.velocity(pulled).y, -39.24f - 0.1962f, 1e-3f);
    EXPECT_TRUE(world.bodySettings(floating).useGravity);
}

TEST(Bodies, ForceModes)
{
    struct Case {
        const char* name;
        ForceMode mode;
        float mass;
        Vec3 push;
        Vec3 before;  // velocity right after AddForce
        Vec3 after;   // after one step, and after any further ones
    };
    // Force gives push * 0.02 / mass, so 1500 becomes 30 at mass 1 and 15 at mass 2. Acceleration
    // leaves out the mass: 10 * 0.02 = 0.2. Impulse gives push / mass, 10 / 2 = 5, and
    // VelocityChange adds the push as it stands.
    const Case cases[] = {
        {"force acts over one step: the throw", ForceMode::Force, 1, {1500, 5000, 0}, {0, 0, 0}, {30, 100, 0}},
        {"force on a heavier body", ForceMode::Force, 2, {1500, 5000, 0}, {0, 0, 0}, {15, 50, 0}},
        {"acceleration ignores mass", ForceMode::Acceleration, 2, {10, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}},
        {"impulse at once", ForceMode::Impulse, 2, {10, 0, 0}, {5, 0, 0}, {5, 0, 0}},
        {"velocity change at once", ForceMode::VelocityChange, 2, {10, 0, -4}, {10, 0, -4}, {10, 0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const ColliderId body = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
        // Gravity is off, so any change of velocity comes from the push.
        world.AddBody(body, {c.mass, false, false});
        world.AddForce(body, c.push, c.mode);
        // Force and Acceleration wait for the next step, so the velocity is still zero here; the
        // other two modes show at once.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(world.velocity(body)[i], c.before[i], 1e-4f);
        Steps(world, 1);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(world.velocity(body)[i], c.after[i], 1e-3f);
        Steps(world, 2);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(world.velocity(body)[i], c.after[i], 1e-3f) << "no lasting push";
        // All three steps move at the final speed, for example 30 * 0.06 = 1.8, so the push has to
        // count before the first move.
        EXPECT_NEAR(world.pose(body).position.x, c.after.x * kStep * 3, 1e-3f);
    }
}

// The game's throw: the figure's trigger turns solid, gravity is raised twenty-fold and the
// figure gets one big push; it must fly and come to rest on the lot.
void ExpectThrownFigureLands(float lotHalfThickness, float figureHalfHeight)
{
    PhysicsWorld world;
    // The centre is lowered by the half thickness, so the top face is at -4 for a thick lot and a
    // flat one alike.
    world.AddBox(Solid({0, -4 - lotHalfThickness, 0}, {60, lotHalfThickness, 60}));
    // The height of the figure's centre when its feet touch the lot: -2 for a half height of 2,
    // -3.6 for 0.4.
    const float standing = -4 + figureHalfHeight;
    const ColliderId figure = world.AddBox(Trigger({-20, standing, 0}, {1, figureHalfHeight, 1}));
    world.AddBody(figure, {1.f, false, false});
    Steps(world, 5);
    EXPECT_EQ(world.pose(figure).position, (Vec3{-20, standing, 0})) << "no gravity: the figure stays";

    // All four changes fall between two steps. The figure must be solid before gravity acts on it,
    // or it would sink through the lot.
    world.SetTrigger(figure, false);
    world.SetUseGravity(figure, true);
    world.SetGravity({0, -196.2f, 0});
    // At mass 1 this is the first row of the force table: 30 sideways and 100 up. Gravity takes
    // 3.924 off the upward speed per step, so the rise ends after about 25 steps, roughly 24 units
    // up, which clears the 20 asked for below.
    world.AddForce(figure, {1500, 5000, 0});
    float highest = standing;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        // The highest point is recorded during the flight, since the final pose looks the same for
        // a figure that never left the ground.
        highest = std::max(highest, world.pose(figure).position.y);
    }
    EXPECT_GT(highest, standing + 20.f);
    const Pose rest = world.pose(figure);
    EXPECT_NEAR(rest.position.y, standing, 0.05f) << "resting on the lot";
    EXPECT_GT(rest.position.x, 0.f) << "thrown to the right";
    // The lot reaches 60 units from its centre, so a larger x would be past its edge.
    EXPECT_LT(rest.position.x, 60.f);
    EXPECT_LT(glm::length(world.velocity(figure)), 0.5f);
}

TEST(Bodies, ThrownFigureLandsOnTheLot) { ExpectThrownFigureLands(0.5f, 2.f); }

TEST(Bodies, ThrownFigureLandsOnAFlatLot) { ExpectThrownFigureLands(0.f, 0.4f); }

TEST(Bodies, FastBodyDoesNotPassThroughAFlatLotBetweenSteps)
{
    // Three units a step against a figure 0.8 tall: one step it is above the lot, the next it
    // would be wholly below it.
    PhysicsWorld world;
    world.AddBox(Solid({0, -4, 0}, {60, 0, 60}));
    // Ignoring gravity's small share, four steps bring the centre to 10.3 - 12 = -1.7 and the
    // fifth to -4.7, where the top of the figure is at -4.3, already under the lot. Checking
    // overlap only at the end of each step would miss the contact.
    const ColliderId figure = world.AddBox(Solid({0, 10.3f, 0}, {1, 0.4f, 1}));
    world.AddBody(figure);
    world.SetVelocity(figure, {0, -150, 0});
    Steps(world, 60);
    EXPECT_NEAR(world.pose(figure).position.y, -3.6f, 0.05f);
}

TEST(Bodies, KinematicBodyFollowsItsPoseAndIgnoresForces)
{
    PhysicsWorld world;
    const ColliderId body = world.AddBox(Solid({0, 10, 0}, {1, 1, 1}));
    world.AddBody(body, {1.f, true, true});
    // The gravity switch is on as well, so the unchanged pose shows that a kinematic body ignores
    // both gravity and pushes.
    world.AddForce(body, {0, 1000, 0});
    Steps(world, 10);
    EXPECT_EQ(world.pose(body).position, (Vec3{0, 10, 0}));
    EXPECT_TRUE(world.DynamicBodies().empty());

    world.SetPose(body, {5, 10, 0}, math::Euler(0, 30, 0));
    Steps(world, 1);
    EXPECT_EQ(world.pose(body).position, (Vec3{5, 10, 0}));

    world.SetKinematic(body, false);
    EXPECT_EQ(world.DynamicBodies(), (std::vector<ColliderId>{body}));
    // A fall after one step also shows that the upward push given earlier was not saved up for
    // when the body turns dynamic.
    Steps(world, 1);
    EXPECT_LT(world.pose(body).position.y, 10.f) << "dynamic again, it falls";
}

TEST(Bodies, ReadBackAndTeleport)
{
    PhysicsWorld world;
    const ColliderId still = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    const ColliderId a = world.AddBox(Solid({0, 50, 0}, {1, 1, 1}));
    const ColliderId b = world.AddBox(Solid({10, 50, 0}, {1, 1, 1}));
    // Added in reverse on purpose: the list is expected in the order the colliders were created,
    // not the order they got their bodies.
    world.AddBody(b, {1.f, false, false});
    world.AddBody(a, {1.f, false, false});
    EXPECT_EQ(world.DynamicBodies(), (std::vector<ColliderId>{a, b}));
    EXPECT_FALSE(world.HasBody(still));

    world.SetVelocity(a, {0, 0, 10});
    world.SetAngularVelocity(a, {0, 1, 0});
    // Five steps are 0.1 s, so the body moves 10 * 0.1 = 1 along z and turns 0.1 radian, about 5.7
    // degrees.
    Steps(world, 5);
    EXPECT_NEAR(world.pose(a).position.z, 1.f, 1e-4f);
    EXPECT_NEAR(math::Angle(world.pose(a).rotation, math::Identity()), glm::degrees(0.1f), 1e-2f);
    EXPECT_NEAR(world.angularVelocity(a).y, 1.f, 1e-4f);

    world.SetPose(a, {-30, 50, 0}, math::Identity());
    Steps(world, 1);
    EXPECT_NEAR(world.pose(a).position.x, -30.f, 1e-4f);
    EXPECT_NEAR(world.pose(a).position.z, 0.2f, 1e-4f) << "teleport keeps the velocity";

    // Only the body goes; the collider stays and its pose can still be read. Its leftover velocity
    // must no longer move it.
    world.RemoveBody(a);
    EXPECT_FALSE(world.HasBody(a));
    const Vec3 parked = world.pose(a).position;
    Steps(world, 3);
    EXPECT_EQ(world.pose(a).position, parked);
}

TEST(Bodies, SolidBodyComesToRestOnATriggerOnlyOnceItTurnsSolid)
{
    PhysicsWorld world;
    const ColliderId plate = world.AddBox(Trigger({0, 0, 0}, {10, 0.5f, 10}));
    const ColliderId box = world.AddBox(Solid({0, 3, 0}, {1, 1, 1}));
    world.AddBody(box);
    world.SetGravity({0, -100, 0});
    Steps(world, 20);
    EXPECT_LT(world.pose(box).position.y, -1.f) << "fell through the trigger";

    world.SetPose(box, {0, 3, 0}, math::Identity());
    // Setting the pose keeps the velocity, and the fall has built up about 40 units per second, so
    // it is cleared for a fresh drop.
    world.SetVelocity(box, {0, 0, 0});
    world.SetTrigger(plate, false);
    Steps(world, 60);
    // The plate's top is at 0.5 and the box's half height is 1, so it rests at 1.5.
    EXPECT_NEAR(world.pose(box).position.y, 1.5f, 0.05f);
}

TEST(Bodies, BadInputIsLoggedAndLosesNothing)
{
    PhysicsWorld world;
    const ColliderId body = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    const ColliderId plain = world.AddBox(Solid({5, 0, 0}, {1, 1, 1}));
    world.AddBody(body, {3.f, false, false});
    // Created after the valid setup, so it counts only what the bad calls log: two masses, two
    // forces, one gravity, two steps and the second AddBody make eight lines.
    testing_support::LogCapture log;
    world.SetMass(body, 0);
    world.SetMass(body, NAN);
    world.AddForce(body, {INFINITY, 0, 0});
    world.AddForce(plain, {1, 0, 0});
    world.SetGravity({0, NAN, 0});
    world.Step(0);
    world.Step(-1);
    EXPECT_FALSE(world.AddBody(body));
    EXPECT_EQ(log.lines().size(), 8u);
    EXPECT_TRUE(log.Contains("has no rigid body"));
    EXPECT_TRUE(log.Contains("already has a rigid body"));
    EXPECT_EQ(world.bodySettings(body).mass, 3.f);
    EXPECT_EQ(world.gravity(), PhysicsWorld::kDefaultGravity);

    // The impulse is divided by the mass, 3 / 3 = 1, so the result reveals the mass actually in
    // use.
    world.AddForce(body, {3, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(world.velocity(body).x, 1.f, 1e-5f) << "the mass of 3 was kept";
}

TEST(World, ClearRemovesEverythingAndRestoresGravity)
{
    PhysicsWorld world;
    const ColliderId first = world.AddBox(Trigger({0, 0, 0}, {1, 1, 1}));
    // Overlaps the trigger, so the step before Clear has a contact to record and Clear has real
    // state to drop.
    world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    world.SetGravity({0, -1, 0});
    world.Step();
    world.Clear();
    EXPECT_EQ(world.colliderCount(), 0u);
    EXPECT_EQ(world.gravity(), PhysicsWorld::kDefaultGravity);
    // This ray would pass through both old boxes, so it has to be cast before the new box is added
    // in the same place.
    EXPECT_FALSE(world.Raycast({-5, 0, 0}, {1, 0, 0}));
    const ColliderId next = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    EXPECT_GT(next, first) << "ids are never reused";
    world.Step();
    EXPECT_TRUE(world.triggerEvents().empty());
}

}  // namespace
}  // namespace engine
