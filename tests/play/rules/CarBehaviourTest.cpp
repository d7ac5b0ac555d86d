// Slides, bumps, the wait at the lot's edge and the drive along the road ring.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "level/BarricadeArmMovement.h"
#include "level/LevelGenerator.h"
#include "level/PathPoints.h"
#include "platform/core/Time.h"
#include "play/GamePlayManager.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Vec3;
using CarState = VehicleController::CarState;

namespace {

// Drives single cars on small headless boards and checks where they stand, when they may join the
// road and where on the ring they start. Each test builds a level file, then either swipes a car
// and steps frames, or places the car by hand and calls one rule directly. A swiped car slides
// first; if it is blocked it bumps and returns to the field, otherwise it waits at the lot's edge
// until the road near its entry is free. Build has to succeed before a car or the generator is
// fetched.
class CarBehaviour : public GameFixture {};

TEST_F(CarBehaviour, ABumpSettlesThreeUnitsShortOfTheBlocker)
{
    ASSERT_TRUE(Build("bump.json")) << game.failure();
    VehicleController& car = *game.Car("0");
    ASSERT_FLOAT_EQ(car.Get_Half_Length(), 14.f);
    // The target is the contact less half the car's length: 39 - 14 = 25.
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Right).applied);
    // The blocker's face is at x = 39: the target is 25, a slide of 15 units in 0.075 s.
    EXPECT_FLOAT_EQ(car.targetPos.x, 25.f);
    EXPECT_FLOAT_EQ(car.collisionPos.x, 39.f);
    EXPECT_NEAR(car._infieldMove.Duration(), 0.075f, 1e-5f);
    // It presses 3 further, springs back to 5 short of the contact and settles 3 short.
    float furthest = car.transform().position().x, nearest = 1000.f;
    // Thirty frames at 60 per second are half a second, enough for the slide, the press, the
    // spring back and the settling.
    for (int frame = 0; frame < 30; ++frame) {
        game.Frames(1);
        const float x = car.transform().position().x;
        furthest = std::max(furthest, x);
        // The low point counts only after the car has passed its target; otherwise the approach
        // from x = 10 would be taken as the spring back.
        if (furthest > 25.f) nearest = std::min(nearest, x);
    }
    // Both extremes are sampled once a frame and may fall between two frames, hence the tolerance
    // of 0.5. The resting place is held to 1e-4.
    EXPECT_NEAR(furthest, 28.f, 0.5f);
    EXPECT_NEAR(nearest, 20.f, 0.5f);
    EXPECT_NEAR(car.transform().position().x, 22.f, 1e-4f);
    EXPECT_FALSE(car.Is_Moving_In_Field());
    // A car that bumped is back in its field state instead of being sent to the road.
    EXPECT_EQ(car.Get_Current_CarState(), CarState::OnField);
    const auto& sounds = game.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "CarHitDefault"), sounds.end());
}

TEST_F(CarBehaviour, AtTheEndOfItsSlideACarStandsOneUnitShortOfItsTarget)
{
    ASSERT_TRUE(Build("bump.json")) << game.failure();
    VehicleController& car = *game.Car("0");
    struct Case {
        SwipeDirection swipe;
        Vec3 expected;
    };
    // Only the axis of the swipe is taken from the target, one unit back against the direction of
    // travel: Right gives 25 - 1 = 24, Left 25 + 1 = 26. The other axis keeps the car's own value,
    // and None changes nothing.
    for (const Case c : {Case{SwipeDirection::Right, {24, -4, 0}}, Case{SwipeDirection::Left, {26, -4, 0}},
                         Case{SwipeDirection::Up, {10, -4, 24}}, Case{SwipeDirection::Down, {10, -4, 26}},
                         Case{SwipeDirection::None, {10, -4, 0}}}) {
        // The previous case moved the car, so each one starts from the same place.
        car.transform().SetPosition({10, -4, 0});
        car.targetPos = {25, -4, 25};
        car.Set_Last_SwipeDirection(c.swipe);
        car.After_Collision_Set_Position();
        EXPECT_EQ(car.transform().position(), c.expected) << ToString(c.swipe);
    }
}

TEST_F(CarBehaviour, ACarAlreadyTouchingItsBlockerBumpsAtOnce)
{
    ASSERT_TRUE(Build("bump.json")) << game.failure();
    VehicleController& car = *game.Car("0");
    // With its centre at 25 and a half length of 14, the car's nose is exactly on the blocker's
    // face at 39.
    car.transform().SetPosition({25, -4, 0});
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Right).applied);
    // A slide of no length takes no time, but the bump after it still plays and ends at 22, as
    // after a full slide.
    EXPECT_EQ(car._infieldMove.Duration(), 0.f);
    game.RunFor(0.5f);
    EXPECT_NEAR(car.transform().position().x, 22.f, 1e-4f);
}

TEST_F(CarBehaviour, ACarWaitsWhileADrivingCarIsNearItsEntryAndLeavesWhenItIsFivePointsPast)
{
    ASSERT_TRUE(Build("road_wait.json")) << game.failure();
    VehicleController& low = *game.Car("0");
    VehicleController& high = *game.Car("1");
    LevelGenerator& generator = game.Generator();
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Right, 90).applied);
    // The first car has to be cleared for the road before the second is swiped, or the second
    // would have nothing to wait for.
    game.RunUntil([&] { return low._canMove; }, 1.f);
    ASSERT_TRUE(game.Swipe("1", SwipeDirection::Right, 90).applied);
    ASSERT_TRUE(
        game.RunUntil([&] { return high.Get_Current_CarState() == CarState::OnPath && !high.Is_Moving_In_Field(); }, 1.f));
    // The entry is expressed as a ring index, so that it can be compared with the driving car's
    // nearest point.
    const int k = generator.Get_Nearest_PathPoint_Index(high._pathCheckTargetPos);
    // Where the driving car was, frame by frame, while the other waited.
    std::vector<int> driving;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The sample is taken before the flag is returned, so the last entry belongs to the
            // very evaluation that saw the waiting car released.
            driving.push_back(generator.Get_Nearest_PathPoint_Index(low.transform().position()));
            return high._canMove;
        },
        5.f));
    int horns = 0;
    // The horn sounds once for the whole wait, not once for each check that finds the road taken.
    for (const auto& sound : game.sounds()) horns += sound == "CarHorn";
    EXPECT_EQ(horns, 1);
    // This also guards the lookup 18 entries before the last one: with 21 entries it reads index
    // 2.
    ASSERT_GT(driving.size(), 20u);
    // At the start of the wait the driving car was no more than 13 points before the entry.
    EXPECT_GE(driving.front(), k - 13);
    // The check that let it go saw the driving car more than 5 points past the entry; the check
    // 0.3 s before did not.
    EXPECT_GT(driving.back(), k + 5);
    // Eighteen frames at 60 per second are the 0.3 s between two checks.
    EXPECT_LE(driving[driving.size() - 1 - 18], k + 5);
}

TEST_F(CarBehaviour, CarsAtOppositeSidesLeaveTogether)
{
    ASSERT_TRUE(Build("road_wait.json")) << game.failure();
    // Entries far apart on the ring: neither is within the other's window.
    VehicleController& right = *game.Car("0");
    VehicleController& left = *game.Car("2");
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Right).applied);
    ASSERT_TRUE(game.Swipe("2", SwipeDirection::Left).applied);
    ASSERT_TRUE(game.RunUntil([&] { return right._canMove && left._canMove; }, 0.5f));
}

TEST_F(CarBehaviour, TheDriveStartsAtTheFirstPointAheadAndFacesTheRing)
{
    ASSERT_TRUE(Build("road_wait.json")) << game.failure();
    VehicleController& car = *game.Car("2");
    // The points run towards lower z. From z = 12 the point at 15 is nearer but lies behind the
    // car, so the route starts at 5, which is index 2.
    const std::vector<Vec3> points{{-35, -4, 25}, {-35, -4, 15}, {-35, -4, 5}, {-35, -4, -5}};
    car.transform().SetPosition({-35, -4, 12});
    car.Set_Last_SwipeDirection(SwipeDirection::Left);
    EXPECT_EQ(GamePlayManager::Route_Start_Index(points, car), 2);
    // Far from every point: the whole ring.
    car.transform().SetPosition({-900, -4, 12});
    EXPECT_EQ(GamePlayManager::Route_Start_Index(points, car), -1);
    EXPECT_FLOAT_EQ(GamePlayManager::Instance()->Calculate_Speed_ExitPath(36), 2.f);

    // A car leaving to the bottom joins the bottom run; one leaving left goes straight down the left side.
    const auto& ring = game.Generator().Get_PathPoints();
    car.transform().SetPosition({-5, -4, -40});
    car.Set_Last_SwipeDirection(SwipeDirection::Down);
    EXPECT_LT(GamePlayManager::Route_Start_Index(ring, car), 4);
    car.transform().SetPosition({-35, -4, 0});
    car.Set_Last_SwipeDirection(SwipeDirection::Left);
    // A high index leaves out the earlier runs of the ring, so the car does not circle the lot
    // first.
    EXPECT_GT(GamePlayManager::Route_Start_Index(ring, car), 20);
}

TEST_F(CarBehaviour, ACarThatSlidBackwardsLeavesRearFirst)
{
    ASSERT_TRUE(Build("road_wait.json")) << game.failure();
    VehicleController& car = *game.Car("2");  // turned to face +x
    car.transform().SetPosition({-20, -4, 0});
    EXPECT_TRUE(car.Get_Car_Reverse_Or_Not({-21, -4, 0}));   // slid towards -x: backwards
    EXPECT_FALSE(car.Get_Car_Reverse_Or_Not({-19, -4, 0}));  // slid towards +x: forwards
    // Without any displacement the answer is still reverse; in these cases only a slide along the
    // car's facing gives false.
    EXPECT_TRUE(car.Get_Car_Reverse_Or_Not({-20, -4, 0}));
}

TEST_F(CarBehaviour, TheBarrierArmLiftsForACarAboveItAndDropsBehindIt)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    auto& rules = *GamePlayManager::Instance();
    auto& arm = *BarricadeArmMovement::Instance();
    const Vec3 b = game.Generator().Get_Barricade_Position();
    EXPECT_EQ(b, Vec3(-52, -6, -63));
    // Positions are offsets from the barricade, so the checks do not depend on where this level
    // puts it. Neither of the first two may start the arm's tween.
    rules.Check_Barricade_Arm(b + Vec3{17, 0, 150});  // too far above
    rules.Check_Barricade_Arm(b + Vec3{30, 0, 50});   // beside the road
    EXPECT_FALSE(arm._open.IsActive());
    rules.Check_Barricade_Arm(b + Vec3{17, 0, 50});
    game.RunFor(0.6f);
    // DeltaAngle gives the signed turn from 0, so an angle reported as 300 reads as -60.
    EXPECT_NEAR(engine::math::DeltaAngle(0.f, arm.transform().localEulerAngles().x), -60.f, 0.5f);
    // Five units past the barricade in z is enough to bring the arm down again.
    rules.Check_Barricade_Arm(b + Vec3{17, 0, -5});
    game.RunFor(0.6f);
    EXPECT_NEAR(engine::math::DeltaAngle(0.f, arm.transform().localEulerAngles().x), 0.f, 0.5f);
}

TEST_F(CarBehaviour, TiltAnglesFollowTheHitObjectsTurn)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    engine::GameObject& object = engine::GameObject::Create("Tilted");
    // 89 instead of 90 shows that the choice does not depend on an exact quarter turn.
    object.transform().SetEulerAngles({0, 89, 0});
    EXPECT_EQ(GamePlayManager::Get_Rotation(object, SwipeDirection::Left), (std::pair{-8.f, 0.f}));
    object.transform().SetEulerAngles({0, 270, 0});
    // The same swipe tilts by 8 again, but in the other member of the pair and with the other
    // sign, because the object is turned the other way.
    EXPECT_EQ(GamePlayManager::Get_Rotation(object, SwipeDirection::Left), (std::pair{0.f, 8.f}));
    EXPECT_EQ(GamePlayManager::Get_Rotation(object, SwipeDirection::None), (std::pair{0.f, 0.f}));
}

}  // namespace
