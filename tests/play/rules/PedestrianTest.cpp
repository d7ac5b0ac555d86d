// Pedestrians wait for a parked car in their way, and a sliding car that touches one loses the level.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "play/MovingObstacleController.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Vec3;

namespace {

class Pedestrians : public GameFixture {
protected:
    MovingObstacleController& Walker() { return *engine::FindObjectOfType<MovingObstacleController>(); }
};

TEST_F(Pedestrians, AFigureWalksItsPathBackwardsFirstAndStopsBeforeAParkedCar)
{
    ASSERT_TRUE(Build("pedestrian.json")) << game.failure();
    MovingObstacleController& walker = Walker();
    // The seven points were chained from z = -30 to 30; the first leg runs from the last point.
    ASSERT_EQ(walker._listPathData.size(), 7u);
    ASSERT_TRUE(game.RunUntil([&] { return walker._pathAnim.IsActive(); }, 1.f));
    EXPECT_FLOAT_EQ(walker._listPathData.front().z, 30.f);
    EXPECT_NEAR(walker._pathAnim.Duration(), 7.f, 1e-4f);
    // The parked car's roof ends at z = 4: the figure stops 6 units short of it and waits.
    ASSERT_TRUE(game.RunUntil([&] { return !walker._pathAnim.IsPlaying(); }, 5.f));
    const float stopped = walker.transform().position().z;
    EXPECT_NEAR(stopped, 10.f, 1.f);
    game.RunFor(1.f);
    EXPECT_EQ(walker.transform().position().z, stopped);
    // The parked car leaves downwards; the figure walks on within half a second.
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Down).applied);
    game.RunFor(0.6f);
    EXPECT_TRUE(walker._pathAnim.IsPlaying());
    EXPECT_LT(walker.transform().position().z, stopped);
}

TEST_F(Pedestrians, ASlidingCarThatTouchesAFigureLosesTheLevel)
{
    ASSERT_TRUE(Build("pedestrian.json")) << game.failure();
    MovingObstacleController& walker = Walker();
    ASSERT_TRUE(game.RunUntil([&] { return walker._pathAnim.IsActive() && !walker._pathAnim.IsPlaying(); }, 6.f));
    // The free-path rays pass through the figure: the car is cleared for the road and slides into it.
    VehicleController& car = *game.Car("1");
    ASSERT_TRUE(game.Swipe("1", SwipeDirection::Right).applied);
    EXPECT_EQ(car.Get_Current_CarState(), VehicleController::CarState::OnPath);
    ASSERT_TRUE(game.RunUntil([&] { return walker._isCollided; }, 1.f));
    EXPECT_EQ(car.Get_Current_CarState(), VehicleController::CarState::OnField);
    EXPECT_FALSE(car.Is_Moving_In_Field());
    EXPECT_FALSE(game.Game().isGameStart);
    const float carX = car.transform().position().x;
    game.RunFor(1.5f);
    EXPECT_EQ(game.result(), HeadlessGame::Result::Playing);
    EXPECT_EQ(car.transform().position().x, carX);
    game.RunFor(1.f);
    EXPECT_EQ(game.result(), HeadlessGame::Result::Lost);
    EXPECT_EQ(game.Game().gameOverReason, Manager::GameOverReason::HitPerson);
    const auto& sounds = game.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "BoyHit"), sounds.end());
}

TEST_F(Pedestrians, ACarStandingAgainstAFigureDoesNothing)
{
    ASSERT_TRUE(Build("pedestrian.json")) << game.failure();
    MovingObstacleController& walker = Walker();
    ASSERT_TRUE(game.RunUntil([&] { return walker._pathAnim.IsActive() && !walker._pathAnim.IsPlaying(); }, 6.f));
    VehicleController& car = *game.Car("1");
    car.transform().SetPosition(walker.transform().position() + Vec3{-10, 0, 5});
    game.RunFor(0.5f);
    EXPECT_FALSE(walker._isCollided);
    EXPECT_TRUE(game.Game().isGameStart);
}

}  // namespace
