// Collider ids as handles: a removed collider's id names nothing once its slot is taken again,
// and every order the world reports stays the order the colliders were added.
#include <gtest/gtest.h>

#include <vector>

#include "Boxes.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using test::Solid;
using test::Trigger;

TEST(ColliderIds, ARemovedCollidersIdStaysUnknownAfterItsSlotIsReused)
{
    PhysicsWorld world;
    const ColliderId gone = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}, 0, 100));
    const ColliderId kept = world.AddBox(Solid({10, 0, 0}, {1, 1, 1}, 0, 200));
    world.Remove(gone);
    const ColliderId next = world.AddBox(Solid({20, 0, 0}, {1, 1, 1}, 8, 300));
    // If the slot were not reused, the checks below would pass without showing anything about
    // stale ids, so the test stops here.
    ASSERT_EQ(next.index, gone.index) << "the slot is taken again";
    EXPECT_NE(next, gone);
    EXPECT_GT(next, kept) << "added later, so it compares later, whatever its slot";
    EXPECT_FALSE(world.Contains(gone));

    // The old id reaches nothing: every call logs and leaves the new collider as it was.
    testing_support::LogCapture log;
    world.SetPose(gone, {50, 0, 0}, math::Identity());
    world.SetBox(gone, OrientedBox{{50, 0, 0}, math::Identity(), {5, 5, 5}});
    world.SetLayer(gone, 3);
    world.SetTrigger(gone, true);
    EXPECT_FALSE(world.AddBody(gone));
    // Zero stands for no collider here. Returning 100 would be the removed collider's value and
    // 300 the new occupant's.
    EXPECT_EQ(world.userId(gone), 0u);
    EXPECT_FALSE(world.HasBody(gone));
    world.Remove(gone);
    // The count is tied to the calls made since the capture began, so adding or removing a call on
    // the old id above can change it.
    EXPECT_EQ(log.Count("no collider " + ToString(gone)), 7);
    EXPECT_TRUE(world.Contains(next));
    EXPECT_EQ(world.colliderCount(), 2u);
    EXPECT_EQ(world.box(next).center, (Vec3{20, 0, 0}));
    EXPECT_EQ(world.box(next).halfExtents, (Vec3{1, 1, 1}));
    EXPECT_EQ(world.layer(next), 8);
    EXPECT_FALSE(world.isTrigger(next));
    EXPECT_FALSE(world.HasBody(next));
    EXPECT_EQ(world.userId(next), 300u);

    // A cleared world starts its slots again but not its generations.
    world.Clear();
    const ColliderId afterClear = world.AddBox(Solid({0, 0, 0}, {1, 1, 1}));
    // The first add after clearing lands in the slot that the last id used, which makes the checks
    // on that stale id meaningful.
    ASSERT_EQ(afterClear.index, next.index);
    EXPECT_FALSE(world.Contains(next));
    EXPECT_FALSE(world.Contains(kept));
    EXPECT_GT(afterClear, next);
}

TEST(ColliderIds, OrdersFollowRegistrationWhenALaterColliderTakesALowerSlot)
{
    PhysicsWorld world;
    const ColliderId placeholder = world.AddBox(Solid({0, 50, 0}, {1, 1, 1}));
    const ColliderId early = world.AddBox(Solid({21, 0, 0.5f}, {1, 1, 1}));
    world.Remove(placeholder);
    const ColliderId late = world.AddBox(Trigger({21, 0, -0.5f}, {1, 1, 1}));  // overlaps early
    // This is the precondition of the whole test: with the later collider in the lower slot,
    // sorting by slot would give the reverse of every order expected below.
    ASSERT_LT(late.index, early.index);

    QueryFilter everything;
    everything.layerMask = LayerMask::kAll;
    everything.hitTriggers = true;
    // Both boxes have their near face at x = 20 and both cover z = 0, so distance cannot decide
    // between them.
    auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100, everything);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, early) << "a tie goes to the collider added first";
    std::vector<ColliderId> all;
    for (const RayHit& h : world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, everything)) all.push_back(h.collider);
    EXPECT_EQ(all, (std::vector<ColliderId>{early, late}));
    EXPECT_EQ(world.OverlapBox(Bounds::FromMinMax({15, -5, -5}, {25, 5, 5}), everything), (std::vector<ColliderId>{early, late}));

    // Bodies are added in reverse, so the list below can match only by following the colliders'
    // registration, not the order in which they became bodies.
    world.AddBody(late, {1.f, false, false});
    world.AddBody(early, {1.f, false, false});
    EXPECT_EQ(world.DynamicBodies(), (std::vector<ColliderId>{early, late}));

    world.Step();
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    // The later collider is the trigger, so the first place in the pair goes by registration and
    // not by which side is the trigger.
    EXPECT_EQ(world.triggerEvents()[0].first, early);
    EXPECT_EQ(world.triggerEvents()[0].second, late);
}

}  // namespace
}  // namespace engine
