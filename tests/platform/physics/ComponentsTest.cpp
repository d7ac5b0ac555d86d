// Colliders and bodies on scene objects, driven by the engine's frame loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// The journals below are counted by frame, so their expected contents hold only while a frame of
// this length runs exactly one step.
constexpr float kStepFrame = 0.02f;  // one physics step per frame

// Writes what the trigger hooks report, as "Enter other", "Stay other", "Exit other".
class TriggerLog : public Component {
public:
    // Points to the fixture's journal and is not owned. The hooks use it unchecked, so it must be
    // set before the first step that could report a contact; Listen does this right after adding
    // the component.
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(Collider& other) override { journal->push_back(name() + " Enter " + other.name()); }
    void OnTriggerStay(Collider& other) override { journal->push_back(name() + " Stay " + other.name()); }
    void OnTriggerExit(Collider& other) override { journal->push_back(name() + " Exit " + other.name()); }
};

// Added ahead of a listener on the same object, to show that the exception is caught between one
// component and the next.
class Throwing : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

class DestroysOther : public Component {
public:
    // The immediate form matters: a deferred destruction would leave the other object alive until
    // the end of the frame, and its listeners would still be due their call.
    void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.gameObject()); }
};

// Hears only stays, and passes that on to a class below it that overrides nothing itself.
class StayCounter : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};
class InheritedStayCounter : public StayCounter {};

// All listeners of a test write into one journal, so it records the order of calls across objects
// as well as within one.
class ScenePhysics : public testing_support::EngineTest {
protected:
    // The size is the full edge length, unlike the half extents that the tests working directly on
    // the world pass in.
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false,
                     Transform* parent = nullptr)
    {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    // Call order follows the order in which components were added, so tests that need a handler to
    // run before the log add that handler first.
    TriggerLog& Listen(Component& on)
    {
        auto& listener = on.gameObject().AddComponent<TriggerLog>();
        listener.journal = &journal;
        return listener;
    }

    // Leaves the journal empty, so each check sees only what was reported since the previous one.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

TEST_F(ScenePhysics, BoxColliderFollowsParentsRotationAndScale)
{
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 1, 1});
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalScale({1, 3, 1});
    auto& box = child.AddComponent<BoxCollider>();
    box.SetCenter({0, 0, 1});
    box.SetSize({2, 2, 2});

    // The child's offset 1 is doubled by the parent's scale and turned to -z, giving (10, 0, -2);
    // the box's own offset along z turns to +x, giving (11, 0, -2). The half sizes (1, 1, 1) scale
    // to (2, 3, 1), and the quarter turn swaps x and z to (1, 3, 2).
    const Bounds b = box.bounds();
    EXPECT_NEAR(glm::distance(b.center, Vec3{11, 0, -2}), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(b.extents, Vec3{1, 3, 2}), 0.f, 1e-5f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -2}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &box);
    EXPECT_EQ(hit.gameObject(), &child);
    // The near face is the centre's x of 11 less the extent of 1.
    EXPECT_NEAR(hit.distance, 10.f, 1e-4f);

    parent.transform().SetPosition({20, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, -2}, {1, 0, 0}, hit)) << "moved without a frame";
    EXPECT_NEAR(hit.distance, 20.f, 1e-4f);
    // Local z points along world x after the turn, so doubling that size moves the near face from
    // 20 to 19.
    box.SetSize({2, 2, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, -2}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 19.f, 1e-4f);
}

TEST_F(ScenePhysics, ColliderTakesPartOnlyWhileActiveAndEnabled)
{
    auto& box = Box("wall", {10, 0, 0}, {2, 2, 2});
    // No frame runs between the switches below, so each one must reach the physics world before
    // the next query.
    auto meets = [] { return Physics::Raycast({0, 0, 0}, {1, 0, 0}); };
    EXPECT_TRUE(meets());
    box.SetEnabled(false);
    EXPECT_FALSE(meets());
    box.SetEnabled(true);
    EXPECT_TRUE(meets());
    box.gameObject().SetActive(false);
    EXPECT_FALSE(meets());
    box.gameObject().SetActive(true);
    EXPECT_TRUE(meets());

    Destroy(&box.gameObject());
    EXPECT_TRUE(meets()) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(meets());
    // The missed ray alone could also mean a disabled collider; the count shows that it has been
    // taken out of the world.
    EXPECT_EQ(Physics::world().colliderCount(), 0u);
}

TEST_F(ScenePhysics, LayerComesFromTheObjectAndCountsAtOnce)
{
    auto& car = Box("car", {10, 0, 0}, {2, 2, 2});
    car.gameObject().SetLayer(Layers::IgnoreRaycast);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    // The default mask leaves out this layer, so the object is still there and only an explicit
    // mask reaches it.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, kUnlimited, Layers::kAll));
    car.gameObject().SetLayer(Layers::Obstacle);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, kUnlimited, Layers::kAll & ~Layers::Mask(Layers::Obstacle)));
}

// The world hears of a move through any ancestor, however many rays went by unmoved, and of a
// layer set on the way down a tree or while the collider was away.
TEST_F(ScenePhysics, CollidersFollowTheirAncestorsAndLayersSetWhileAway)
{
    auto& rig = GameObject::Create("rig");
    auto& car = Box("car", {10, 0, 0}, {2, 2, 2});
    car.transform().SetParent(&rig.transform());
    // Queries without any movement in between must not make the world stop watching the ancestors,
    // which the move below then checks.
    for (int ray = 0; ray < 3; ++ray) EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    rig.transform().SetPosition({0, 0, 50});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "the car went with its rig";
    EXPECT_TRUE(Physics::Raycast({0, 0, 50}, {1, 0, 0}));

    // The layer is set on the rig, while the collider sits on its child, so the change has to be
    // passed on to the world from further down the tree.
    rig.SetLayerRecursively(Layers::IgnoreRaycast);
    EXPECT_FALSE(Physics::Raycast({0, 0, 50}, {1, 0, 0}));
    car.gameObject().SetActive(false);
    // The layer changes while the object is inactive, so activation must read the current layer
    // instead of restoring the one it had on leaving.
    car.gameObject().SetLayer(Layers::Obstacle);
    car.gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 50}, {1, 0, 0})) << "registered again with the layer it has now";
}

TEST_F(ScenePhysics, FreePathRaysOfASwipedCar)
{
    // A horizontal car between two neighbours that touch its long sides, swiped right.
    auto horizontalCar = [&](const std::string& name, float x, float z) -> BoxCollider& {
        // Turned a quarter, the car covers 30 along x and 10 along z. With centres at z = -10, 0
        // and 10, the long sides therefore meet exactly at z = -5 and z = 5.
        auto& car = Box(name, {x, -4, z}, {10, 4, 30});
        car.transform().SetLocalEulerAngles({0, 90, 0});
        car.gameObject().SetTag("Vehicle");
        car.gameObject().SetLayer(Layers::Obstacle);
        return car;
    };
    auto& swiped = horizontalCar("swiped", 0, 0);
    horizontalCar("above", 5, 10);
    horizontalCar("below", -5, -10);
    auto& road = Box("road", {65, -4, 0}, {30, 1, 200});
    road.gameObject().SetTag("Road");

    // The outer rays start on the swiped car's long sides. If it still took part, they would run
    // between its side and a neighbour's, and a joint of two touching boxes stops a ray.
    swiped.gameObject().SetLayer(Layers::IgnoreRaycast);
    const Bounds b = swiped.bounds();
    const Vec3 origins[] = {b.center, {b.center.x, b.center.y, b.min().z}, {b.center.x, b.center.y, b.max().z}};
    for (const Vec3& origin : origins) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, {1, 0, 0}, hit, 500));
        EXPECT_TRUE(hit.gameObject()->CompareTag("Road")) << hit.gameObject()->name();
        // The road is 30 wide around x = 65, so its near face is at 50.
        EXPECT_NEAR(hit.point.x, 50.f, 1e-4f);
    }
    // Putting the layer back makes the car visible again at once, so the ray from the left stops
    // at it.
    swiped.gameObject().SetLayer(Layers::Obstacle);
    RaycastHit back;
    ASSERT_TRUE(Physics::Raycast({-40, -4, 0}, {1, 0, 0}, back, 500));
    EXPECT_EQ(back.collider.get(), &swiped);
}

TEST_F(ScenePhysics, TriggerCallbacksReachBothObjectsEnterStayExit)
{
    auto& exit = Box("exit", {0, -4, 0}, {10, 10, 10}, true);
    auto& car = Box("car", {30, -4, 0}, {4, 4, 4});
    Listen(exit);
    Listen(car);

    Frames(1, kStepFrame);
    EXPECT_TRUE(TakeJournal().empty());
    // The exit ends at x = 5 and the car, 2 to either side of its centre, now begins at 4, so they
    // overlap by 1.
    car.transform().SetPosition({6, -4, 0});
    Frames(1, kStepFrame);
    // The collider registered first hears of the contact first, and both sides are told.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Enter car", "car Enter exit"}));
    Frames(2, kStepFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Stay car", "car Stay exit", "exit Stay car", "car Stay exit"}));
    car.transform().SetPosition({7, -4, 0});  // faces touch: no longer inside
    Frames(1, kStepFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Exit car", "car Exit exit"}));

    car.transform().SetPosition({0, -4, 0});
    Frames(1, kStepFrame);
    // Discards the entry, so that only what follows the deactivation is checked.
    TakeJournal();
    car.gameObject().SetActive(false);
    Frames(2, kStepFrame);
    EXPECT_TRUE(TakeJournal().empty()) << "a collider that leaves the world is not mentioned again";
}

TEST_F(ScenePhysics, DisabledComponentsHearContactsButCollidersOfOneObjectDoNotPair)
{
    auto& exit = Box("exit", {0, 0, 0}, {10, 10, 10}, true);
    // Disabling the listener must not stop its trigger hooks, so the entries expected below come
    // from a disabled component.
    Listen(exit).SetEnabled(false);
    auto& car = Box("car", {30, 0, 0}, {2, 2, 2});
    car.gameObject().AddComponent<BoxCollider>().SetIsTrigger(true);  // overlaps its sibling
    Frames(1, kStepFrame);
    EXPECT_TRUE(TakeJournal().empty());
    car.transform().SetPosition({0, 0, 0});
    Frames(1, kStepFrame);
    // The contact is reported for each pair of colliders, so an object with two of them enters
    // twice under the same name.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Enter car", "exit Enter car"}))
        << "both colliders of the car entered";
}

TEST_F(ScenePhysics, FailingHandlerDoesNotSilenceTheOthers)
{
    auto& exit = Box("exit", {0, 0, 0}, {10, 10, 10}, true);
    auto& car = Box("car", {0, 0, 0}, {2, 2, 2});
    // The throwing component comes before the listener on both objects, so the journal fills only
    // if the loop goes on after a failure. Each side logs its own, which makes two messages.
    exit.gameObject().AddComponent<Throwing>();
    Listen(exit);
    car.gameObject().AddComponent<Throwing>();
    Listen(car);
    Frames(1, kStepFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Enter car", "car Enter exit"}));
    EXPECT_EQ(log.Count("OnTriggerEnter: handler failed"), 2);
}

TEST_F(ScenePhysics, HandlerThatDestroysTheOtherObjectEndsThatContact)
{
    auto& exit = Box("exit", {0, 0, 0}, {10, 10, 10}, true);
    auto& car = Box("car", {0, 0, 0}, {2, 2, 2});
    // This handler runs before either log. Once it has destroyed the car, the rest of the contact
    // is dropped, even for the exit's own log, and the next frame reports no leaving either.
    exit.gameObject().AddComponent<DestroysOther>();
    Listen(exit);
    Listen(car);
    Frames(1, kStepFrame);
    EXPECT_TRUE(TakeJournal().empty());
    Frames(1, kStepFrame);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Physics::world().colliderCount(), 1u);
}

TEST_F(ScenePhysics, ThrownFigureFliesAndLandsOnTheLot)
{
    // The top of the lot is at -4.5 + 0.5 = -4, the height at which the figure's feet start.
    Box("lot", {0, -4.5f, 0}, {100, 1, 100});
    // The figure's origin is at its feet; its box stands on the origin.
    GameObject& figure = GameObject::Create("figure");
    figure.transform().SetPosition({-20, -4, 0});
    auto& box = figure.AddComponent<BoxCollider>();
    box.SetCenter({0, 2, 0});
    box.SetSize({2, 4, 2});
    box.SetIsTrigger(true);
    auto& body = figure.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Without gravity the body must not drift, and the exact comparison shows that writing the
    // pose back to the transform adds no rounding.
    Frames(10, kStepFrame);
    EXPECT_EQ(figure.transform().position(), (Vec3{-20, -4, 0}));

    // Walking: the transform moves the body.
    figure.transform().SetPosition({-10, -4, 0});
    Frames(1, kStepFrame);
    EXPECT_EQ(figure.transform().position(), (Vec3{-10, -4, 0}));

    // While it was a trigger the figure could not be held up by the lot, so it has to become solid
    // before gravity is switched on.
    box.SetIsTrigger(false);
    body.SetUseGravity(true);
    Physics::SetGravity({0, -196.2f, 0});
    body.AddForce({1500, 5000, 0});
    Frames(1, kStepFrame);
    // The force acts for one step on a mass of 1: 1500 * 0.02 = 30.
    EXPECT_NEAR(body.velocity().x, 30.f, 1e-3f);
    float highest = -4;
    // The upward speed after the first step is about (5000 - 196.2) * 0.02 = 96, which without
    // drag lifts the figure some 23 units and brings it down after about one second. These 150
    // frames are three seconds, enough to land and settle.
    for (int i = 0; i < 150; ++i) {
        Frames(1, kStepFrame);
        highest = std::max(highest, figure.transform().position().y);
    }
    EXPECT_GT(highest, 15.f);
    EXPECT_NEAR(figure.transform().position().y, -4.f, 0.05f) << "standing on the lot";
    EXPECT_GT(figure.transform().position().x, 5.f);
    EXPECT_NEAR(box.bounds().min().y, -4.f, 0.05f);
}

TEST_F(ScenePhysics, BodyKeepsItsMotionWhileItsObjectIsInactive)
{
    auto& box = Box("crate", {0, 100, 0}, {1, 1, 1});
    auto& body = box.gameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({5, 0, 0});
    Frames(10, kStepFrame);
    // Ten steps of 0.02 at a speed of 5 move the crate by 1.
    EXPECT_NEAR(box.transform().position().x, 1.f, 1e-4f);

    box.gameObject().SetActive(false);
    // The velocity can still be read while the object is inactive, and it is the same motion that
    // resumes once the object is active again.
    EXPECT_NEAR(body.velocity().x, 5.f, 1e-5f);
    Frames(10, kStepFrame);
    EXPECT_NEAR(box.transform().position().x, 1.f, 1e-4f);
    box.gameObject().SetActive(true);
    Frames(10, kStepFrame);
    EXPECT_NEAR(box.transform().position().x, 2.f, 1e-4f);

    // A kinematic body is not moved by its velocity, so the crate stays at 2.
    body.SetIsKinematic(true);
    Frames(5, kStepFrame);
    EXPECT_NEAR(box.transform().position().x, 2.f, 1e-4f);
}

TEST_F(ScenePhysics, RigidbodyWithoutAColliderSaysSo)
{
    GameObject& go = GameObject::Create("lonely");
    auto& body = go.AddComponent<Rigidbody>();
    // Without a collider there is nothing in the world to push, so the call is reported instead of
    // being lost silently.
    body.AddForce({1, 0, 0});
    EXPECT_EQ(log.Count("Rigidbody on lonely has no active collider"), 1);
    body.SetMass(-1);
    // A rejected mass leaves the previous value in place.
    EXPECT_EQ(body.mass(), 1.f);
    EXPECT_EQ(log.Count("must be positive"), 1);
}

TEST_F(ScenePhysics, OverlapBoxAndRaycastAllReturnColliders)
{
    auto& first = Box("first", {10, 0, 0}, {2, 2, 2});
    auto& trigger = Box("trigger", {20, 0, 0}, {2, 2, 2}, true);
    auto& second = Box("second", {30, 0, 0}, {2, 2, 2});

    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), &first);
    EXPECT_EQ(hits[1].collider.get(), &second);
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}).size(), 3u);
    // The argument of a single query overrides the global switch, so the trigger is left out
    // again.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, kUnlimited, Layers::kAll, QueryTriggerInteraction::Ignore).size(), 2u);

    // The second argument is a half size: the box spans x from 9 to 31 and so takes in all three.
    // The trigger is found because the global switch is still on.
    auto found = Physics::OverlapBox({20, 0, 0}, {11, 1, 1});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].get(), &first);
    EXPECT_EQ(found[1].get(), &trigger);
    EXPECT_EQ(found[2].get(), &second);

    DestroyImmediate(&second.gameObject());
    // The hits were taken before the destruction, so keeping them across frames is fine as long as
    // the collider is tested before use.
    EXPECT_FALSE(hits[1].collider) << "a hit's collider reads as none once destroyed";
    EXPECT_EQ(hits[1].gameObject(), nullptr);
}

TEST_F(ScenePhysics, ResetRestoresGravityAndEmptiesTheWorld)
{
    Box("wall", {10, 0, 0}, {2, 2, 2});
    // Both settings are moved off their defaults first; otherwise the checks after the reset would
    // pass without it doing anything.
    Physics::SetGravity({0, -1, 0});
    Physics::SetQueriesHitTriggers(true);
    Engine::Get().Reset();
    EXPECT_EQ(Physics::gravity(), PhysicsWorld::kDefaultGravity);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_EQ(Physics::world().colliderCount(), 0u);
}

TEST_F(ScenePhysics, TriggerHooksReachOnlyTheComponentsThatHaveThemInheritedOnesIncluded)
{
    auto& exit = Box("exit", {0, 0, 0}, {10, 10, 10}, true);
    auto& car = Box("car", {0, 0, 0}, {2, 2, 2});
    auto& own = car.gameObject().AddComponent<StayCounter>();
    auto& inherited = car.gameObject().AddComponent<InheritedStayCounter>();
    Listen(exit);
    Frames(3, kStepFrame);
    // Three steps give one enter and two stays. The first step counts as an enter only, so a
    // component that has just the stay hook hears two calls.
    EXPECT_EQ(own.stays, 2);  // entered on the first step
    EXPECT_EQ(inherited.stays, 2);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Enter car", "exit Stay car", "exit Stay car"}));
}

}  // namespace
}  // namespace engine
