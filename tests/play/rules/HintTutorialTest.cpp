// The hint of an unblock challenge and the first level's tutorial take only the shown swipe.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "play/FirstLevelTutorial.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "play/HintController.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Vec3;

namespace {

// Plays the guided modes, where a controller names one car and one direction at a time and other
// swipes leave the board as it is. The hint first puts the cars back to their starting places,
// then advances its step number with each accepted swipe and removes itself after the last. The
// tutorial works through its cars in the same way, and the test lets the board come to rest before
// it reads the next step.
class Hints : public GameFixture {};

TEST_F(Hints, AStepOfMinusTwoMovesFortyUnitsTheShownWay)
{
    for (RotateType rotation : {RotateType::Default, RotateType::Reverse}) {
        // Both rotations run inside one test, so each pass sets up and tears down the engine
        // itself.
        SetUp();
        ASSERT_TRUE(Build("unblock_ring.json", Mode::UnblockChallenge, 2)) << game.failure();
        LevelGenerator& generator = game.Generator();
        // The rotation is set before the hint is requested, because the shown direction depends on
        // it: Left by default, Right when reversed.
        generator.rotateType = rotation;
        VehicleController& car = *game.Car("1");
        const Vec3 start = car.transform().position();
        car.transform().Translate({0, 0, 1});  // moved by the player before asking for the hint
        generator.UnlockCarGive_Hint();
        Frames(1);
        EXPECT_EQ(car.transform().position(), start);  // every car is back where the level started
        HintController& hint = *HintController::Instance();
        const SwipeDirection shown = rotation == RotateType::Default ? SwipeDirection::Left : SwipeDirection::Right;
        ASSERT_EQ(hint.GetCarSwipe(), shown);
        EXPECT_TRUE(GamePlayController::Instance()->skipHintObj->activeSelf());

        // Another car, or this car the other way, is not taken.
        game.Swipe("0", SwipeDirection::Right);
        game.Swipe("1", shown == SwipeDirection::Left ? SwipeDirection::Right : SwipeDirection::Left);
        game.RunFor(0.3f);
        EXPECT_EQ(car.transform().position(), start);
        // Refused swipes leave the step number at 0 as well as the car in place.
        EXPECT_EQ(hint.carNumber, 0);

        game.Swipe("1", shown);
        game.RunFor(0.25f);
        // A step of -2 is two cells of 20 units, so the car ends 40 from its start, on the side of
        // the shown swipe.
        const float expected = start.x + (shown == SwipeDirection::Left ? -40.f : 40.f);
        // After 0.25 s the car may still be settling, hence the wide tolerance; 0.4 s later it has
        // to stand on the spot.
        EXPECT_NEAR(car.transform().position().x, expected, 3.f);
        game.RunFor(0.4f);
        EXPECT_NEAR(car.transform().position().x, expected, 1e-3f);
        EXPECT_EQ(hint.carNumber, 1);
        TearDown();
        // Replacing the game drops the state of the finished board before the next pass builds its
        // own.
        game = {};
    }
}

TEST_F(Hints, TheLastStepSlidesTheMarkedCarOutAndEndsTheHint)
{
    ASSERT_TRUE(Build("unblock_ring.json", Mode::UnblockChallenge, 2)) << game.failure();
    game.Generator().UnlockCarGive_Hint();
    Frames(1);
    game.Swipe("1", SwipeDirection::Left);
    // The first step has to finish before the second car's swipe is given.
    game.RunFor(0.8f);
    game.Swipe("0", SwipeDirection::Right);
    game.RunFor(0.2f);
    // The hint ends as soon as its last swipe is taken, while the win is checked only after the
    // board has come to rest.
    EXPECT_FALSE(game.Generator().isHintTutorial);
    EXPECT_FALSE(HintController::Exists());
    game.RunUntilIdle();
    EXPECT_EQ(game.result(), HeadlessGame::Result::Won);
}

TEST_F(Hints, UnblockChallengeOneStartsItsHintOnlyTheFirstTime)
{
    GamePlay::HeadlessGame::Options options;
    options.levelFile = LevelFile("unblock_ring.json");
    options.mode = Mode::UnblockChallenge;
    options.number = 1;
    // The hint starts by itself only if it is not yet marked as shown; starting it sets that mark.
    options.unblockHintShown = false;
    ASSERT_TRUE(game.Begin(options)) << game.failure();
    EXPECT_TRUE(game.Generator().isHintTutorial);
    EXPECT_TRUE(Manager::GeneralDataManager::Instance->isUnlockCarTutorialShowed());
}

// Runs the first level, where the tutorial chooses the swipes.
class Tutorial : public GameFixture {};

TEST_F(Tutorial, OnlyTheShownDirectionIsTakenAndTheButtonsAreLocked)
{
    ASSERT_TRUE(Build("tutorial.json", Mode::Level, 0)) << game.failure();
    LevelGenerator& generator = game.Generator();
    ASSERT_TRUE(generator.isTutorial);
    FirstLevelTutorial& tutorial = *FirstLevelTutorial::Instance();
    EXPECT_EQ(tutorial.GetCarSwipe(), SwipeDirection::Left);
    // Buttons stay locked while the tutorial is running.
    EXPECT_FALSE(GamePlayManager::CanPressAnyButtonIn_GamePlay());

    // The wrong direction is refused outright and does not use up the step, so the right swipe is
    // accepted straight after it.
    EXPECT_FALSE(game.Swipe("0", SwipeDirection::Right).applied);
    EXPECT_TRUE(game.Swipe("0", SwipeDirection::Left).applied);
    game.RunUntilIdle();
    EXPECT_EQ(tutorial.carNumber, 1);
    EXPECT_EQ(tutorial.GetCarSwipe(), SwipeDirection::Right);
    EXPECT_TRUE(game.Swipe("1", SwipeDirection::Right).applied);
    game.RunUntilIdle();
    EXPECT_EQ(tutorial.GetCarSwipe(), SwipeDirection::Up);
    EXPECT_FALSE(game.Swipe("2", SwipeDirection::Down).applied);
    EXPECT_TRUE(game.Swipe("2", SwipeDirection::Up).applied);
    game.RunUntilIdle();
    EXPECT_EQ(game.result(), HeadlessGame::Result::Won);
    // The pointing hand is gone once the last step is done.
    EXPECT_FALSE(tutorial._hand);
}

}  // namespace
