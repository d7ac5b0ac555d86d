// The popups that end a board: the coin reward with its progress bar and multiplier, the boss
// offer and the boss-defeated popup, the game over for each reason and mode, the rating's pace.
#include <gtest/gtest.h>

#include <chrono>

#include "ads/AdsManager.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GameOver.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "level/LevelGenerator.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/VehicleController.h"
#include "screens/BossChallengeCompleteController.h"
#include "screens/BossChallengeStartController.h"
#include "screens/GameOverPopController.h"
#include "screens/LevelCompleteRewardCoinController.h"
#include "screens/RewardSlider.h"
#include "tests/level/board/GameFixture.h"

using namespace Screens;
using board_testing::GameFixture;
using Manager::CommonGameData;
using Manager::CurrentChallengeType;
using Manager::GameOverReason;
using Popup = Manager::GeneralDataManager::Popup;
using CarState = GamePlay::VehicleController::CarState;

namespace {

// Drives whole boards to their end and then works the popups through their objects. IsOpen looks
// through the whole list of open popups, while Press and Top look at the active one alone, so a
// popup can be open and still not be the one they reach.
class LevelEndPopups : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The tests must not depend on the machine's own network, so the device is told it is
        // online.
        engine::Device::SetReachabilityOverride(true);
    }
    void TearDown() override
    {
        // The override belongs to the device, not to the fixture, so it would last into later
        // tests if it were not cleared here.
        engine::Device::SetReachabilityOverride(std::nullopt);
        GameFixture::TearDown();
    }

    const std::vector<Popup>& Open() const { return Manager::GeneralDataManager::Instance->currentOpenedPopupList; }
    bool IsOpen(Popup popup) const { return std::find(Open().begin(), Open().end(), popup) != Open().end(); }
    // Clears the two-car fixture's lot, as a player does.
    void WinTwoCars()
    {
        // Car 1 leaves first, and car 0 is swiped only once car 1 has reached its exit state, with
        // at most 5 s to get there. A failed ASSERT ends just this helper, not the test that
        // called it, which is why callers check for the popup afterwards.
        GamePlay::VehicleController& first = *game.Car("1");
        ASSERT_TRUE(game.Swipe("1", GamePlay::SwipeDirection::Right).applied);
        ASSERT_TRUE(game.RunUntil([&] { return first.Get_Current_CarState() == CarState::Exit; }, 5.f));
        ASSERT_TRUE(game.Swipe("0", GamePlay::SwipeDirection::Up).applied);
        // Lets the rest of the win play out, so that the popup is up when the helper returns.
        game.RunUntilIdle();
    }
    // Presses a button of the top popup by its object name, as a click.
    bool Press(const std::string& name)
    {
        // Calls the button's Click directly, with no pointer involved. The result is false when no
        // popup is active, when no visible button has the name, or when the click itself is
        // refused.
        engine::GameObject* popup = Manager::GeneralDataManager::ActivePopUpObj.get();
        if (!popup) return false;
        for (auto* button : popup->GetComponentsInChildren<engine::ui::Button>())
            if (button->gameObject().name() == name) return button->Click();
        return false;
    }
    // Null both when no popup is active and when the active one is of another kind, so callers
    // assert the result before using it.
    template <class C>
    C* Top() const
    {
        engine::GameObject* popup = Manager::GeneralDataManager::ActivePopUpObj.get();
        return popup ? popup->GetComponent<C>() : nullptr;
    }
    // A new board has been built after a scene reload.
    bool NewBoard(engine::Ref<GamePlay::LevelGenerator> before)
    {
        // True once the old generator is gone and another one reports its board ready, false after
        // 10 s. The caller must take the reference before pressing the button: taken later, it
        // could point at the new board and would never turn empty.
        return game.RunUntil(
            [&] {
                auto* generator = GamePlay::LevelGenerator::Instance();
                return !before && generator && generator->boardReady;
            },
            10.f);
    }
};

TEST(RewardNumbers, TheProgressBarAndTheMultiplierBands)
{
    // c = 7: from 75 % to 87 %; c = 9: from 0 % to 12 %.
    struct Bar {
        int completed;
        const char* before;
        const char* after;
    };
    // The bar moves in eighths and the percentage is cut off, not rounded. For 7 it goes from 6/8
    // to 7/8, and 87.5 shows as "87%". For 28, three whole bars are taken off and it goes from 3/8
    // to 4/8, so "37%" to "50%".
    for (const Bar b : {Bar{7, "75%", "87%"}, Bar{9, "0%", "12%"}, Bar{1, "0%", "12%"}, Bar{8 * 3 + 4, "37%", "50%"}}) {
        SCOPED_TRACE(b.completed);
        EXPECT_EQ(LevelCompleteRewardCoinController::Percent(LevelCompleteRewardCoinController::FillBefore(b.completed)), b.before);
        EXPECT_EQ(LevelCompleteRewardCoinController::Percent(LevelCompleteRewardCoinController::FillAfter(b.completed)), b.after);
    }
    struct Band {
        float x;
        int multiplier;
    };
    // The bands are 65 wide and the same on both sides. The pairs 65 and 66, 130 and 131, 195 and
    // 196 pin down the edges: a distance of exactly 65 still pays 4, and 66 pays 3. Dead centre
    // pays 5.
    for (const Band b : {Band{200, 1}, Band{-200, 1}, Band{10, 4}, Band{-10, 4}, Band{0, 5}, Band{65, 4}, Band{66, 3},
                         Band{130, 3}, Band{131, 2}, Band{195, 2}, Band{196, 1}, Band{260, 1}}) {
        SCOPED_TRACE(b.x);
        EXPECT_EQ(MultiplierAt(b.x), b.multiplier);
    }
}

TEST_F(LevelEndPopups, AWinCreditsTheRewardAdvancesTheLevelAndItsNextOffersTheBossAfterTheThird)
{
    ASSERT_TRUE(Build("two_cars.json", Mode::Level, 2)) << game.failure();
    // Coins and reward are read before the win, because the win changes the balance as soon as the
    // popup opens.
    const int before = CommonGameData::Coin();
    const int reward = game.Game().levelOrChallengeCompleteReward;
    WinTwoCars();
    ASSERT_TRUE(IsOpen(Popup::LevelCompleteCoinReward));
    auto* popup = Top<LevelCompleteRewardCoinController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(CommonGameData::Coin(), before + reward) << "credited at once";
    // The board was built as number 2, which the player knows as level 3, so the win moves the
    // stored number to 3.
    EXPECT_EQ(CommonGameData::LevelNumber(), 3);
    EXPECT_EQ(popup->levelText->text(), "LEVEL 3");
    EXPECT_EQ(engine::ads::MobileAds::Counters().interstitial.requested, 0) << "next number 3: small and odd";
    // The balance is already right, but the coin text counts up over time and shows its final
    // number only after the entry animation.
    game.RunFor(1.5f);
    EXPECT_EQ(popup->coinText->text(), "+" + std::to_string(reward)) << "counted up by the entry animation";

    ASSERT_TRUE(Press("NextButton"));
    EXPECT_TRUE(IsOpen(Popup::BossChallengeStart));
    // The offered reward is not fixed, so only its range is checked, from 200 to 249.
    const int offered = Top<BossChallengeStartController>()->_reward;
    EXPECT_GE(offered, 200);
    EXPECT_LE(offered, 249);
}

TEST_F(LevelEndPopups, TheFourthLevelGoesOnAndTheWatchButtonPaysTheMultipliedBonus)
{
    ASSERT_TRUE(Build("two_cars.json", Mode::Level, 3)) << game.failure();
    WinTwoCars();
    auto* popup = Top<LevelCompleteRewardCoinController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(engine::ads::MobileAds::Counters().interstitial.requested, 1) << "next number 4: one is loaded";
    game.RunFor(1.5f);
    // Puts the arrow where the multiplier is known: 200 lies in the outermost band, which pays 1.
    // Its height is kept, as only x counts.
    popup->rewardSliderArrow->SetAnchoredPosition({200.f, popup->rewardSliderArrow->anchoredPosition().y});
    // Makes the popup take in the arrow's new place before the button is pressed.
    popup->OnSliderUpdate();
    // Read after the win has paid its own reward, so the difference further down is the bonus
    // alone.
    const int coins = CommonGameData::Coin();
    ASSERT_TRUE(Press("WatchVideoButton"));
    EXPECT_EQ(popup->rewardMultiplier, 1) << "the arrow froze where it stood";
    // Called directly, in place of a video watched to its end, to pay the bonus.
    popup->GiveDoubleReward();
    EXPECT_EQ(CommonGameData::Coin(), coins + popup->givenCoin);
    EXPECT_FALSE(popup->weatchAdButtonObj->activeSelf());

    // Taken before the press, so that NewBoard can see this board go.
    engine::Ref<GamePlay::LevelGenerator> board(GamePlay::LevelGenerator::Instance());
    ASSERT_TRUE(Press("NextButton"));
    EXPECT_FALSE(IsOpen(Popup::BossChallengeStart));
    ASSERT_TRUE(NewBoard(board)) << "the next level is built";
    EXPECT_EQ(CommonGameData::LevelNumber(), 4);
}

TEST_F(LevelEndPopups, AGameOverAfterAWinDoesNothing)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    WinTwoCars();
    // The game over is due after 0.1 s and the test runs for a whole second, so one that was
    // merely late would still be caught.
    Manager::StartGameOver(0.1f, GameOverReason::HitPerson);
    game.RunFor(1.f);
    EXPECT_FALSE(IsOpen(Popup::GameOver));
    EXPECT_TRUE(IsOpen(Popup::LevelCompleteCoinReward));
}

TEST_F(LevelEndPopups, TheGameOverPopupNamesTheReasonAndOffersWhatTheModeAllows)
{
    // One row for each mix of mode and reason, with what the popup must show. The watch text is
    // checked even where the button is hidden, and retryWords picks which of two texts is on: the
    // retry words or the challenge words, not both.
    struct Case {
        CurrentChallengeType mode;
        GameOverReason reason;
        const char* header;
        bool watch;
        const char* watchText;
        const char* level;
        bool retryWords;
    };
    const Case cases[] = {
        {CurrentChallengeType::Level, GameOverReason::HitPerson, "You just hit a person", false, "SKIP LEVEL", "LEVEL 576", true},
        {CurrentChallengeType::Level, GameOverReason::OutOfMoves, "Oops! out of moves", true, "+5 Moves", "LEVEL 576", true},
        {CurrentChallengeType::BossChallenge, GameOverReason::HitPerson, "You just hit a person", true, "RETRY", "BOSS CHALLENGE",
         false},
        {CurrentChallengeType::BossChallenge, GameOverReason::OutOfMoves, "Oops! out of moves", true, "+5 Moves", "BOSS CHALLENGE",
         false},
        {CurrentChallengeType::BossChallenge, GameOverReason::OutOfTime, "Oops! out of time", true, "+15 SECOND", "BOSS CHALLENGE",
         false},
    };
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header + std::string(" / ") + c.level);
        // Mode and reason are set before the popup is shown, since its texts are read right after
        // with no frame in between. The board itself is built once and shared by the cases.
        game.Game().challengeType = c.mode;
        game.Game().gameOverReason = c.reason;
        game.Game().Show_Popup(Popup::GameOver, true);
        auto* popup = Top<GameOverPopController>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->headerText->text(), c.header);
        EXPECT_EQ(popup->watchVideoButton->activeSelf(), c.watch);
        EXPECT_EQ(popup->watchVideoText->text(), c.watchText);
        EXPECT_EQ(popup->levelText->text(), c.level);
        EXPECT_EQ(popup->retryTextObj->activeSelf(), c.retryWords);
        EXPECT_EQ(popup->challengeTextObj->activeSelf(), !c.retryWords);
        // Closed after each case, so that Top finds the next popup and not this one.
        game.Game().Hide_Popup();
    }
}

TEST_F(LevelEndPopups, AVideoAfterRunningOutOfMovesResumesTheBoardWithFiveMovesAndNoInterstitial)
{
    ASSERT_TRUE(Build("two_cars.json", Mode::BossChallenge, 2)) << game.failure();
    game.Game().gameOverReason = GameOverReason::OutOfMoves;
    // Starting from no moves makes the later 5 the reward alone, with nothing left over from the
    // board.
    game.Game().targetMoves = 0;
    game.Game().Show_Popup(Popup::GameOver, true);
    auto* popup = Top<GameOverPopController>();
    ASSERT_TRUE(popup);
    // The counter is compared with its value from just before the reward, so ads shown earlier do
    // not matter.
    const int interstitials = engine::ads::MobileAds::Counters().interstitial.shown;
    popup->WatchButtonReward();
    game.Frames(2);
    EXPECT_EQ(game.Game().targetMoves, 5);
    EXPECT_FALSE(IsOpen(Popup::GameOver));
    EXPECT_EQ(Manager::GeneralDataManager::CurrentScreen, Manager::GeneralDataManager::Screen::GamePlay);
    EXPECT_EQ(engine::ads::MobileAds::Counters().interstitial.shown, interstitials);
}

TEST_F(LevelEndPopups, ABossChallengeIsStartedWonAndReturnedFrom)
{
    ASSERT_TRUE(Build("two_cars.json", Mode::Level, 2)) << game.failure();
    WinTwoCars();
    ASSERT_TRUE(Press("NextButton"));
    ASSERT_TRUE(IsOpen(Popup::BossChallengeStart));
    // Read while the offer is open, because the popup is gone once the challenge starts. The same
    // number has to be paid out after the win.
    const int reward = Top<BossChallengeStartController>()->_reward;
    const int unblock = Manager::ChallengeDataManager::UnblockChallengeNumber();

    engine::Ref<GamePlay::LevelGenerator> board(GamePlay::LevelGenerator::Instance());
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(NewBoard(board));
    EXPECT_EQ(game.Game().challengeType, CurrentChallengeType::BossChallenge);
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 2) << "the first boss challenge played is number 2";
    EXPECT_TRUE(Open().empty());

    // The first win has already been paid by now, so the next difference holds the boss reward
    // alone.
    const int coins = CommonGameData::Coin();
    WinTwoCars();
    ASSERT_TRUE(IsOpen(Popup::BossChallengeComplete));
    EXPECT_EQ(CommonGameData::Coin(), coins + reward) << "exactly the reward the offer showed";
    EXPECT_EQ(Manager::ChallengeDataManager::UnblockChallengeNumber(), unblock + 1);

    // The reference must be pointed at the boss board now. It went empty when the first board was
    // destroyed, and left like that it would let NewBoard succeed at once on the board still
    // standing.
    board = GamePlay::LevelGenerator::Instance();
    ASSERT_TRUE(Press("NextButton"));
    ASSERT_TRUE(NewBoard(board));
    EXPECT_EQ(game.Game().challengeType, CurrentChallengeType::Level);
    // The first win had already raised the number from 2 to 3; the boss challenge must leave it
    // there.
    EXPECT_EQ(CommonGameData::LevelNumber(), 3) << "back to the level after the one whose win led to the challenge";
}

TEST_F(LevelEndPopups, AnUnblockChallengeWhoseNumberBecomesThreeOffersTheBoss)
{
    ASSERT_TRUE(Build("unblock_small.json", Mode::UnblockChallenge, 2)) << game.failure();
    game.Game().challengeType = CurrentChallengeType::UnblockChallenge;
    // Shows the popup directly, without solving the board. Opening it is enough to raise the
    // challenge number, while the label still names the one just finished: "CHALLENGE 2" with 3
    // stored.
    game.Game().Show_Popup(Popup::LevelCompleteCoinReward, true);
    EXPECT_EQ(Top<LevelCompleteRewardCoinController>()->levelText->text(), "CHALLENGE 2");
    EXPECT_EQ(Manager::ChallengeDataManager::UnblockChallengeNumber(), 3);
    ASSERT_TRUE(Press("NextButton"));
    EXPECT_TRUE(IsOpen(Popup::BossChallengeStart));
}

TEST_F(LevelEndPopups, TheRatingIsAskedFromTheFourthRequestAndThenAtMostEveryThreeDays)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    const auto now = std::chrono::system_clock::now();
    // The clock is fixed so that the dates below lie exact spans apart, however long the test
    // takes.
    engine::Time::SetNow(now);
    // Four days back is beyond the three-day pause, so the three refusals that follow come from
    // the number of requests, not from the date.
    Manager::PrefManager::SetString("LastRateShowDate", Manager::FormatPointInTime(now - 96h));
    auto& manager = game.Game();
    for (int request = 1; request <= 3; ++request) {
        manager.Show_Rate_Popup();
        EXPECT_FALSE(IsOpen(Popup::RateUsPopUp)) << "request " << request;
    }
    manager.Show_Rate_Popup();
    EXPECT_TRUE(IsOpen(Popup::RateUsPopUp)) << "the fourth, four days on";
    manager.Hide_Popup();
    // The popup shown a moment ago stored the current date, so this request falls within the
    // pause.
    manager.Show_Rate_Popup();
    EXPECT_FALSE(IsOpen(Popup::RateUsPopUp)) << "the date was just stored";

    // A first request of a new player stores the day before: two days later it asks.
    Manager::PrefManager::DeleteKey("LastRateShowDate");
    manager.ratePopUpLevel = 3;
    manager.Show_Rate_Popup();
    EXPECT_FALSE(IsOpen(Popup::RateUsPopUp));
    // With the day before stored, 24 h and these 48 h make 72 h, exactly three days, so the limit
    // itself already counts as long enough.
    engine::Time::SetNow(now + 48h);
    manager.Show_Rate_Popup();
    EXPECT_TRUE(IsOpen(Popup::RateUsPopUp));
    // Gives the clock back, as the fixed time would otherwise stay for tests that run later.
    engine::Time::SetNow(std::nullopt);
}

}  // namespace
