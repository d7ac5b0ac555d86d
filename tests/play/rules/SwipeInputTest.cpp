// Swipes through the real pointer path: picking, the tap rule, the direction, the refusals.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/input/Input.h"
#include "play/TouchDetectController.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks which car TouchDetectController holds, which direction it reads from a drag and when it
// refuses to move the car. Some tests send a press and a release through the game helper; others
// set the held car or the moving flag by hand and call one decision method directly. The
// controller is a shared instance, so the held car and its start position carry over from one
// gesture to the next.
class SwipeInput : public GameFixture {
protected:
    TouchDetectController& Touch() { return *TouchDetectController::Inst; }
};

TEST_F(SwipeInput, DirectionFromTheDrag)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    struct Case {
        Vec3 end;
        SwipeDirection direction;
    };
    // The larger axis wins and a tie goes to the vertical one: (10, 10) reads as Up, while (-10,
    // 9) reads as Left. A drag of 3 units already counts and 2.9 is a tap; (2, 2) is a tap too,
    // its length being about 2.83.
    const Case cases[] = {{{10, 10, 0}, SwipeDirection::Up},    {{-10, 9, 0}, SwipeDirection::Left},
                          {{0, -3, 0}, SwipeDirection::Down},   {{-10, -10, 0}, SwipeDirection::Down},
                          {{4, 0, 0}, SwipeDirection::Right},   {{0, 0, 0}, SwipeDirection::None},
                          {{2.9f, 0, 0}, SwipeDirection::None}, {{2, 2, 0}, SwipeDirection::None}};
    for (const auto& c : cases) {
        // Held again for each case, because a case that reads as a tap clears it.
        Touch()._clickedObject = &game.Car("0")->gameObject();
        Touch().Decide_Swipe_Direction({0, 0, 0}, c.end);
        EXPECT_EQ(Touch().currentSwipeDirection, c.direction) << c.end.x << ", " << c.end.y;
        // A tap drops the held car; a swipe keeps it.
        EXPECT_EQ(static_cast<bool>(Touch()._clickedObject), c.direction != SwipeDirection::None) << c.end.x << ", " << c.end.y;
    }
}

TEST_F(SwipeInput, ATapMovesNothingAndDropsTheCar)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    const Vec2 at = *game.ScreenPoint("1");
    game.Drag(at, at + Vec2{2.9f, 0});
    EXPECT_FALSE(Touch()._clickedObject);
    EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::None);
    EXPECT_EQ(game.Car("1")->Get_Last_SwipeDirection(), SwipeDirection::None);
    EXPECT_EQ(game.Game().targetMoves, 3);
}

TEST_F(SwipeInput, ASwipeAcrossTheAxisMovesAndCountsNothingButKeepsTheCar)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    const auto result = game.Swipe("1", SwipeDirection::Up);
    EXPECT_TRUE(result.found);
    EXPECT_FALSE(result.applied);
    EXPECT_FALSE(result.counted);
    game.RunFor(0.3f);
    EXPECT_EQ(game.Car("1")->transform().position(), Vec3(5, -4, 20));
    EXPECT_EQ(game.Car("1")->Get_Last_SwipeDirection(), SwipeDirection::Up);
    // The car stays held: a release later, after a press on empty ground, is decided from its old press.
    ASSERT_EQ(Touch()._clickedObject.get(), &game.Car("1")->gameObject());
    // The press at (5, 5) hits no car and must leave both the held car and _startPos alone. The
    // release lies 60 to the right of the old start, so it reads as Right.
    const Vec2 oldPress{Touch()._startPos.x, Touch()._startPos.y};
    engine::Input::QueuePointerDown({5, 5});
    Frames(1);
    engine::Input::QueuePointerUp(oldPress + Vec2{60, 0});
    Frames(1);
    EXPECT_EQ(game.Car("1")->Get_Last_SwipeDirection(), SwipeDirection::Right);
    EXPECT_EQ(game.Game().targetMoves, 2);
}

TEST_F(SwipeInput, WhileACarSlidesOnlyParallelCarsTwoUnitsAwayMayStart)
{
    ASSERT_TRUE(Build("road_wait.json")) << game.failure();
    VehicleController& sliding = *game.Car("0");
    VehicleController& other = *game.Car("1");
    VehicleController& vertical = *game.Car("2");
    sliding.transform().SetPosition({5, -4, 20});
    sliding.Set_IsMoving_InField(true);
    // The gap in z is 1.5, under the 2 units needed, so the method returns true, which means
    // refuse. At z = 22 the gap is exactly 2 and the car may start.
    other.transform().SetPosition({5, -4, 21.5f});
    EXPECT_TRUE(Touch().Is_Any_Other_Vehicle_Move_OtherDirection(other));
    other.transform().SetPosition({5, -4, 22});
    EXPECT_FALSE(Touch().Is_Any_Other_Vehicle_Move_OtherDirection(other));
    vertical.Set_Orientation(VehicleOrientation::Verticle);
    // Far from the sliding car, so distance cannot explain the refusal: the differing orientation
    // is enough.
    vertical.transform().SetPosition({-100, -4, -100});
    EXPECT_TRUE(Touch().Is_Any_Other_Vehicle_Move_OtherDirection(vertical));
    sliding.Set_IsMoving_InField(false);
    EXPECT_FALSE(Touch().Is_Any_Other_Vehicle_Move_OtherDirection(vertical));
}

TEST_F(SwipeInput, ACarStillSlidingOrOnTheRoadRefusesAndStaysHeld)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    EXPECT_TRUE(game.Swipe("1", SwipeDirection::Right).applied);
    Frames(2);
    EXPECT_EQ(game.Car("1")->Get_Current_CarState(), VehicleController::CarState::OnPath);
    const auto again = game.Swipe("1", SwipeDirection::Left);
    EXPECT_FALSE(again.applied);
    // The 3 starting moves less the one applied swipe; the refused one costs nothing.
    EXPECT_EQ(game.Game().targetMoves, 2);
    EXPECT_EQ(Touch()._clickedObject.get(), &game.Car("1")->gameObject());
}

TEST_F(SwipeInput, WithTheMovesSpentPointerInputIsNotRead)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    game.Game().targetMoves = 0;
    const auto result = game.Swipe("1", SwipeDirection::Right);
    EXPECT_FALSE(result.applied);
    // Unlike a refused swipe, which keeps its car held, an unread press never picks one.
    EXPECT_FALSE(Touch()._clickedObject);
}

}  // namespace
