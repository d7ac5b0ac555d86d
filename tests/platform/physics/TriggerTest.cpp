// Trigger pairs over steps: when they start, last and end, and what never counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Boxes.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

using test::Solid;
using test::Trigger;

// A collider's generation counts the colliders added to its world, so in a fresh world the n-th
// one added reads as n.
std::string Describe(const std::vector<TriggerEvent>& events)
{
    // Events are joined in the order the world lists them, so comparing the text checks their
    // order as well as their phases. No events give an empty string.
    std::string out;
    for (const TriggerEvent& e : events) {
        if (!out.empty()) out += ", ";
        out += e.phase == TriggerPhase::Enter ? "Enter " : e.phase == TriggerPhase::Stay ? "Stay " : "Exit ";
        out += std::to_string(e.first.generation) + "-" + std::to_string(e.second.generation);
    }
    return out;
}

// Each call advances the world by one step and reads that step's events, so two calls in a row
// describe two different steps.
std::string StepAndDescribe(PhysicsWorld& world)
{
    world.Step();
    return Describe(world.triggerEvents());
}

TEST(Triggers, EnterOnceThenStayEveryStepThenExit)
{
    PhysicsWorld world;
    // The sizes are half extents: along x the two boxes overlap while their centres are less than
    // 5 + 1 = 6 apart. The last arguments, 100 and 200, are the user ids checked at the end.
    const ColliderId exit = world.AddBox(Trigger({0, 0, 0}, {5, 5, 5}, 100));
    const ColliderId car = world.AddBox(Solid({20, 0, 0}, {1, 1, 1}, 0, 200));
    ASSERT_EQ(exit.generation, 1u);
    ASSERT_EQ(car.generation, 2u);
    struct StepCase {
        float carX;
        const char* events;
    };
    // At 5.5 the car is inside by half a unit and enters. At 6 the faces only touch, which already
    // counts as outside, so the pair exits there. The later return to 0 must read Enter again, not
    // Stay.
    const StepCase steps[] = {
        {20, ""},         {5.5f, "Enter 1-2"}, {3, "Stay 1-2"}, {0, "Stay 1-2"},
        {-3, "Stay 1-2"}, {6, "Exit 1-2"},     {20, ""},        {0, "Enter 1-2"},
    };
    for (const StepCase& s : steps) {
        SCOPED_TRACE(s.carX);
        world.SetPose(car, {s.carX, 0, 0}, math::Identity());
        EXPECT_EQ(StepAndDescribe(world), s.events);
    }
    // The last step leaves one Enter event, whose user ids must follow the same order as the
    // pair's colliders.
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].firstUserId, 100u);
    EXPECT_EQ(world.triggerEvents()[0].secondUserId, 200u);
}

// Each trigger is looked at again only where boxes moved: far jumps, many moves between two
// steps and a trigger moving over a still box must all come out as a full look would have it.
TEST(Triggers, PairsFollowEveryMoveBetweenStepsFarOrMany)
{
    PhysicsWorld world;
    const ColliderId left = world.AddBox(Trigger({-50, 0, 0}, {5, 5, 5}));
    world.AddBox(Trigger({50, 0, 0}, {5, 5, 5}));
    const ColliderId car = world.AddBox(Solid({-50, 0, 0}, {1, 1, 1}));
    const ColliderId post = world.AddBox(Solid({0, 0, 100}, {1, 1, 1}));
    ASSERT_EQ(post.generation, 4u);
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-3");
    EXPECT_EQ(StepAndDescribe(world), "Stay 1-3");

    // One jump of 100 units ends one pair and starts another in the same step. The Exit comes
    // first because 1-3 sorts before 2-3, not because exits precede enters.
    world.SetPose(car, {50, 0, 0}, math::Identity());
    EXPECT_EQ(StepAndDescribe(world), "Exit 1-3, Enter 2-3");

    // 601 moves carry the car from 50 to 50 - 600 / 6 = -50 with no step between. Only the pose at
    // the step counts, so nothing passed on the way is reported.
    for (int i = 0; i <= 600; ++i) world.SetPose(car, {50.f - static_cast<float>(i) / 6.f, 0, 0}, math::Identity());
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-3, Exit 2-3");

    // Here the trigger moves and both solids stay still, so a trigger's own move must end and
    // start pairs too.
    world.SetPose(left, {0, 0, 100}, math::Identity());
    EXPECT_EQ(StepAndDescribe(world), "Exit 1-3, Enter 1-4");
    // The post is inside trigger 1 when it is removed, and the pair disappears without an Exit.
    world.Remove(post);
    EXPECT_EQ(StepAndDescribe(world), "");
    // The car is now a trigger itself, and a pair of two triggers is reported like any other.
    world.SetTrigger(car, true);
    world.SetPose(car, {50, 0, 0}, math::Identity());
    EXPECT_EQ(StepAndDescribe(world), "Enter 2-3");
}

TEST(Triggers, TouchingIsNotEntering)
{
    struct Case {
        const char* name;
        Vec3 center;
        Quat rotation;
        bool enters;
    };
    // With half sizes 5 and 1 the faces meet at 6. A quarter turn leaves a cube's outline as it
    // was, so that case catches rounding in the rotated axes. The last two cases bracket the
    // tolerance: half of it still counts as touching, a thousandth is already inside.
    const Case cases[] = {
        {"face to face", {6, 0, 0}, math::Identity(), false},
        {"edge to edge", {6, 6, 0}, math::Identity(), false},
        {"corner to corner", {6, 6, 6}, math::Identity(), false},
        {"turned a quarter, face to face", {0, 0, 6}, math::Euler(0, 90, 0), false},
        {"pressed in within the tolerance", {6 - kContactTolerance * 0.5f, 0, 0}, math::Identity(), false},
        {"pressed in by a thousandth", {6 - 1e-3f, 0, 0}, math::Identity(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case restarts the generations, so the pair is 1-2 every time.
        PhysicsWorld world;
        world.AddBox(Trigger({0, 0, 0}, {5, 5, 5}));
        world.AddBox(Solid(c.center, {1, 1, 1}, 0, 0, c.rotation));
        EXPECT_EQ(StepAndDescribe(world), c.enters ? "Enter 1-2" : "");
        EXPECT_EQ(StepAndDescribe(world), c.enters ? "Stay 1-2" : "");
    }
}

TEST(Triggers, OnlyPairsWithATriggerAreReportedOncePerPair)
{
    PhysicsWorld world;
    world.AddBox(Solid({0, 0, 0}, {2, 2, 2}));
    world.AddBox(Solid({1, 0, 0}, {2, 2, 2}));  // two solids overlapping: nothing
    world.AddBox(Trigger({20, 0, 0}, {2, 2, 2}));
    world.AddBox(Trigger({21, 0, 0}, {2, 2, 2}));  // two triggers: one pair, not two
    EXPECT_EQ(StepAndDescribe(world), "Enter 3-4");
}

TEST(Triggers, EventsAreSortedByPairWhateverTheLayout)
{
    PhysicsWorld world;
    // Registration order and placement deliberately disagree.
    world.AddBox(Solid({40, 0, 0}, {1, 1, 1}));                        // 1, in trigger 5
    // Box 2 spans -1 to 1 along x and trigger 6 spans -0.5 to 1.5, so they overlap, and both lie
    // inside trigger 4.
    const ColliderId two = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));  // 2, in trigger 4
    world.AddBox(Solid({41, 0, 0}, {1, 1, 1}));                        // 3, in trigger 5
    world.AddBox(Trigger({0, 0, 0}, {3, 3, 3}));                       // 4
    world.AddBox(Trigger({40, 0, 0}, {3, 3, 3}));                      // 5
    world.AddBox(Trigger({0.5f, 0, 0}, {1, 1, 1}));                    // 6, in 2 and in trigger 4
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-5, Enter 2-4, Enter 2-6, Enter 3-5, Enter 4-6");
    // One move ends two pairs. Their Exits stay in pair order between the Stays instead of being
    // grouped by phase.
    world.SetPose(two, {100, 0, 0}, math::Identity());
    EXPECT_EQ(StepAndDescribe(world), "Stay 1-5, Exit 2-4, Exit 2-6, Stay 3-5, Stay 4-6");
}

TEST(Triggers, RemovedColliderIsNeverMentionedAgain)
{
    PhysicsWorld world;
    const ColliderId trigger = world.AddBox(Trigger({0, 0, 0}, {5, 5, 5}));
    const ColliderId car = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-2");
    world.Remove(car);
    EXPECT_EQ(StepAndDescribe(world), "") << "no Exit for a removed collider";
    // The new box sits exactly where the removed one was but has a new generation, so its pair has
    // no past and must begin with Enter.
    const ColliderId again = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-" + std::to_string(again.generation)) << "a new collider enters afresh";
    world.Remove(trigger);
    EXPECT_EQ(StepAndDescribe(world), "");
}

TEST(Triggers, SwitchingToSolidEndsThePairAndBackStartsIt)
{
    PhysicsWorld world;
    const ColliderId figure = world.AddBox(Trigger({0, 0, 0}, {1, 2, 1}));
    world.AddBox(Solid({1, 0, 0}, {5, 2, 10}));
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-2");
    // The boxes still overlap, but without a trigger the pair no longer counts. Both colliders
    // still exist, so unlike a removal this does report an Exit, and only once.
    world.SetTrigger(figure, false);
    EXPECT_FALSE(world.isTrigger(figure));
    EXPECT_EQ(StepAndDescribe(world), "Exit 1-2");
    EXPECT_EQ(StepAndDescribe(world), "");
    world.SetTrigger(figure, true);
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-2");
}

TEST(Triggers, BodyMovedByTheStepEntersOnTheStepItArrives)
{
    PhysicsWorld world;
    world.AddBox(Trigger({0, 0, 0}, {1, 1, 1}));
    const ColliderId body = world.AddBox(Solid({-10, 0, 0}, {1, 1, 1}));
    world.AddBody(body, {1.f, false, false});
    world.SetVelocity(body, {100, 0, 0});  // 2 units per step
    // The body stands at -8, -6, -4 and -2 after these steps. At -2 the faces just touch, since 1
    // + 1 = 2, and that is not entering.
    for (int step = 1; step <= 4; ++step) EXPECT_EQ(StepAndDescribe(world), "") << "step " << step;
    // The fifth step brings the body to 0 and must report the Enter itself. Pairs judged before
    // the motion would report it one step late.
    EXPECT_EQ(StepAndDescribe(world), "Enter 1-2") << "centre reaches the trigger's centre";
    EXPECT_NEAR(world.pose(body).position.x, 0.f, 1e-4f);
}

}  // namespace
}  // namespace engine
