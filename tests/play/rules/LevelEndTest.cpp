// How a level ends: the exit trigger, the level-complete popups, the limits and the game over.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GameOver.h"
#include "level/BarricadeColliderController.h"
#include "level/LevelGenerator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "play/MoveAndTimeController.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using Popup = Manager::GeneralDataManager::Popup;
using CarState = VehicleController::CarState;
using Manager::GameOverReason;

namespace {

// Follows levels to a win or a loss. A car that reaches the exit trigger takes the Exit state;
// once the last one has done so the game stops at once, and the completion popup follows two
// seconds later. Spent moves or time lead to the game over instead, which waits for cars still
// driving when the moves run out. The tests read the outcome from the recorded sounds and popups,
// the game's flags and the texts on screen.
class LevelEnd : public GameFixture {
protected:
    // Searches the whole record since the board was built, so it tells that a sound was played,
    // not when.
    bool Played(const std::string& sound) const
    {
        return std::find(game.sounds().begin(), game.sounds().end(), sound) != game.sounds().end();
    }
    bool Opened(Popup popup) const { return std::find(game.popups().begin(), game.popups().end(), popup) != game.popups().end(); }
};

TEST_F(LevelEnd, TheLastCarThroughTheExitWinsAfterTwoSeconds)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    VehicleController& first = *game.Car("1");
    // The reference is tested before each use in the condition below, so the wait holds up even if
    // the car's object is destroyed meanwhile.
    engine::Ref<VehicleController> second(game.Car("0"));
    ASSERT_TRUE(game.Swipe("1", SwipeDirection::Right).applied);
    ASSERT_TRUE(game.RunUntil([&] { return first.Get_Current_CarState() == CarState::Exit; }, 5.f));
    // The other car is still in the lot: the level goes on.
    EXPECT_TRUE(game.Game().isGameStart);
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Up).applied);
    ASSERT_TRUE(game.RunUntil([&] { return second && second->Get_Current_CarState() == CarState::Exit; }, 5.f));
    // The game stops when the last car reaches the exit, well before the popup opens.
    EXPECT_FALSE(game.Game().isGameStart);
    // The two waits bracket the delay: nothing after 1.9 s, the popup by 2.1 s.
    game.RunFor(1.9f);
    EXPECT_FALSE(Opened(Popup::LevelCompleteCoinReward));
    game.RunFor(0.2f);
    EXPECT_TRUE(Opened(Popup::LevelCompleteCoinReward));
    EXPECT_TRUE(Played("LevelComplete"));
    EXPECT_EQ(Manager::CommonGameData::CurrentCompletedLevel(), 1);
    EXPECT_EQ(Manager::GeneralDataManager::CurrentScreen, Manager::GeneralDataManager::Screen::Empty);
    // A second start while the popup is open ends at its first step.
    auto& rules = *GamePlayManager::Instance();
    rules.StartCoroutine(rules.LevelComplete());
    // Longer than the two-second delay, so a second completion would have raised the counter by
    // now.
    game.RunFor(2.5f);
    EXPECT_EQ(Manager::CommonGameData::CurrentCompletedLevel(), 1);
}

TEST_F(LevelEnd, EveryEighthCompletionOffersATheme)
{
    struct Case {
        int completedBefore;
        Popup popup;
    };
    // The counter is raised before the reward is chosen: 15 becomes 16, a multiple of 8, and
    // offers the theme, while 14 and 16 become 15 and 17 and give coins.
    for (const Case c : {Case{14, Popup::LevelCompleteCoinReward}, Case{15, Popup::LevelCompleteThemeReward},
                         Case{16, Popup::LevelCompleteCoinReward}}) {
        SetUp();
        ASSERT_TRUE(Build("two_cars.json")) << game.failure();
        Manager::CommonGameData::SetCurrentCompletedLevel(c.completedBefore);
        auto& rules = *GamePlayManager::Instance();
        // The completion is started directly, so no car has to be driven out in each pass.
        rules.StartCoroutine(rules.LevelComplete());
        game.RunFor(2.1f);
        EXPECT_TRUE(Opened(c.popup)) << c.completedBefore;
        TearDown();
        game = {};
    }
}

TEST_F(LevelEnd, TheExitTriggerCountsACarOnceAndSilentlyAfterTheGame)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    VehicleController& car = *game.Car("1");
    auto& trigger = *engine::FindObjectOfType<BarricadeColliderController>();
    auto& collider = *car.GetComponent<engine::BoxCollider>();
    game.Game().isGameStart = false;
    // Sounds made while building are left out by comparing with this count.
    const auto sounds = game.sounds().size();
    trigger.OnTriggerEnter(collider);
    EXPECT_EQ(car.Get_Current_CarState(), CarState::Exit);
    // The same car enters again; its state is already Exit, and nothing more may follow.
    trigger.OnTriggerEnter(collider);
    // Outlasts the two-second delay, so a completion started by mistake would show its popup here.
    game.RunFor(2.5f);
    EXPECT_EQ(game.sounds().size(), sounds);
    EXPECT_TRUE(game.popups().empty());
}

TEST_F(LevelEnd, MovesCountFromLevelFiftyTwoOn)
{
    // Numbers start at 0, so 50 is level 51 and 51 is level 52, the first with a move limit.
    for (int number : {50, 51}) {
        SetUp();
        // Level numbers below the first replay are mirrored: the horizontal car leaves to the left.
        ASSERT_TRUE(Build("two_cars.json", Mode::Level, number)) << game.failure();
        const auto result = game.Swipe("1", SwipeDirection::Left);
        EXPECT_TRUE(result.applied) << number;
        EXPECT_EQ(result.counted, number == 51) << number;
        auto& screen = *GamePlayController::Instance();
        EXPECT_EQ(screen.screenLevelMoveObj->activeSelf(), number == 51);
        if (number == 51) {
            // The level allows three moves and the swipe has spent one.
            EXPECT_EQ(screen.levelMoveTimeController->moveText->text(), "2 Moves");
        }
        TearDown();
        game = {};
    }
}

TEST_F(LevelEnd, TheLastMoveSpentWhileACarDrivesStillWins)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    // Exactly the two moves this board needs, so the limit reaches zero on the winning swipe.
    game.Game().targetMoves = 2;
    ASSERT_TRUE(game.Swipe("1", SwipeDirection::Right).applied);
    // A short wait, so that the first car is still on its way when the last move is spent.
    game.RunFor(0.05f);
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Up, 90).applied);
    // No moves are left here, yet the level must stay open for the cars that are still leaving.
    EXPECT_EQ(game.Game().targetMoves, 0);
    game.RunUntilIdle();
    EXPECT_EQ(game.result(), HeadlessGame::Result::Won);
    EXPECT_FALSE(Opened(Popup::GameOver));
}

TEST_F(LevelEnd, OutOfMovesEndsTheLevelOnceNoCarDrives)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    game.Game().targetMoves = 1;
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Up).applied);  // bumps into the other car
    game.RunUntilIdle();
    EXPECT_EQ(game.result(), HeadlessGame::Result::Lost);
    EXPECT_EQ(game.Game().gameOverReason, GameOverReason::OutOfMoves);
    EXPECT_EQ(Manager::GeneralDataManager::CurrentScreen, Manager::GeneralDataManager::Screen::Empty);
    // A second game over does nothing.
    Manager::StartGameOver(0.1f, GameOverReason::OutOfTime);
    // Waits past the 0.1 s delay of the second game over; the first reason has to stay and the
    // popup has to remain the only one.
    game.RunFor(0.5f);
    EXPECT_EQ(game.Game().gameOverReason, GameOverReason::OutOfMoves);
    EXPECT_EQ(std::count(game.popups().begin(), game.popups().end(), Popup::GameOver), 1);
}

TEST_F(LevelEnd, AGiantBossChallengeCountsDownFromTheFirstMove)
{
    // Boss challenge 535: second pass, so as written; every fifth one is timed. A multiplier of 3
    // gives 8 seconds.
    ASSERT_TRUE(Build("two_cars.json", Mode::BossChallenge, 535)) << game.failure();
    ASSERT_TRUE(game.Game().isGiantBossChallenge);
    auto& screen = *GamePlayController::Instance();
    MoveAndTimeController& clock = *screen.challengeMoveTimeController;
    EXPECT_TRUE(screen.screenBossChallengeTimerObject->activeSelf());
    EXPECT_FALSE(screen.screenBossChallengeMoveTextObj->activeSelf());
    EXPECT_EQ(clock.timerText->text(), "00:08");
    // The clock stands still until a move is made, however long the player waits.
    game.RunFor(1.5f);
    EXPECT_EQ(clock.timerText->text(), "00:08");
    // The first move bumps; the first second goes at once, the next one a second later.
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Up).applied);
    EXPECT_EQ(clock.timerText->text(), "00:07");
    game.RunFor(1.05f);
    EXPECT_EQ(clock.timerText->text(), "00:06");
    EXPECT_EQ(game.Game().targetMoves, 3);  // a timed challenge spends no moves
    // Once the last car in the lot has reached its edge, the countdown stops with the time left.
    ASSERT_TRUE(game.Swipe("1", SwipeDirection::Right).applied);
    // One car is still in the lot, so the clock has to keep running although the other is leaving.
    game.RunFor(0.3f);
    EXPECT_TRUE(clock._isDecreaseTime);
    ASSERT_TRUE(game.Swipe("0", SwipeDirection::Up).applied);
    ASSERT_TRUE(game.RunUntil([&] { return !clock._isDecreaseTime; }, 1.f));
    // The text is kept and compared two seconds later, which shows that the clock has really
    // stopped.
    const std::string left = clock.timerText->text();
    game.RunFor(2.f);
    EXPECT_EQ(clock.timerText->text(), left);
    game.RunUntilIdle();
    EXPECT_EQ(game.result(), HeadlessGame::Result::Won);
}

TEST_F(LevelEnd, RunningOutOfTimeLosesTheLevel)
{
    ASSERT_TRUE(Build("walls.json", Mode::BossChallenge, 535)) << game.failure();
    // A short limit spares the test the full time. The countdown takes its first second at once
    // and the next a second later, so two seconds are used up within the 1.5 s run.
    game.Game().targetTime = 2;
    GamePlayController::Instance()->challengeMoveTimeController->Start_CountDown();
    game.RunFor(1.5f);
    EXPECT_EQ(game.result(), HeadlessGame::Result::Lost);
    EXPECT_EQ(game.Game().gameOverReason, GameOverReason::OutOfTime);
}

}  // namespace
