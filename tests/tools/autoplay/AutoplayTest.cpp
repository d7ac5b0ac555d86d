// The player bot on the whole game, headless from a fresh store: start-up, splash, home, the
// tutorial, levels, a boss offer, an unblock challenge from the home screen, ads, and the run
// summary's counters; a run with the shop that buys, selects, wins and rents themes and lets a
// rent run out; a walker beside a lane holds up no swipe along it; and a run that cannot go on
// stops with one error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "assembly/GameScenes.h"
#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/window/ScriptRunner.h"
#include "tests/support/EngineTest.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeSavedDataManager.h"
#include "tools/autoplay/Autoplay.h"

namespace {

using autoplay::Autoplay;
using autoplay::AutoplayOptions;
using autoplay::BoardResult;
using Manager::CurrentChallengeType;
using Manager::GameOverReason;

class AutoplayTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Resources::SetRoot(VQ_TEST_CONTENT);
        engine::Prefs::UseInMemory();
        app::RegisterGameScenes();
        engine::Engine::Get().LoadSceneNow(app::kStartupScene);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::ads::MobileAds::Configure({});
        engine::Time::SetNow(std::nullopt);
    }

    // The ad network with short waits, and odds that make the run's course certain.
    AutoplayOptions Quick()
    {
        AutoplayOptions options;
        engine::ads::AdSettings ads;
        ads.fillRate = 1.f;
        ads.loadLatencySeconds = 0.2f;
        ads.interstitialCloseSeconds = 1.f;
        ads.rewardedVideoSeconds = 2.f;
        options.adSettings = ads;
        options.policy.watchLevelVideo = 1.0;
        options.policy.watchBossVideo = 1.0;
        options.policy.watchGameOverVideo = 0.0;
        options.policy.playBoss = 1.0;
        options.policy.goHome = 0.0;
        options.policy.leaveUnblockChain = 0.0;
        options.policy.challengeGapMin = options.policy.challengeGapMax = 4;
        options.print = [this](const std::string& line) { printed.push_back(line); };
        return options;
    }

    // Frames until the bot is done, or the game time runs out.
    void Play(Autoplay& bot, double maxSeconds)
    {
        double seconds = 0;
        while (seconds < maxSeconds && bot.Advance(seconds)) {
            Frames(1);
            seconds += kFrame;
        }
        bot.Finish("the test's time ran out");
    }

    std::vector<std::string> printed;
};

TEST_F(AutoplayTest, PlaysFromStartUpThroughLevelsABossOfferAndAnUnblockChallengeWithAds)
{
    AutoplayOptions options = Quick();
    options.boards = 7;
    options.loseEvery = 4;
    Autoplay bot(options, engine::window::ScriptRunner::InputFeed());
    Play(bot, 600.0);

    ASSERT_FALSE(bot.stuck()) << testing::PrintToString(printed);
    const std::vector<BoardResult>& boards = bot.record().boards();
    ASSERT_EQ(boards.size(), 7u) << testing::PrintToString(printed);
    struct Expected {
        CurrentChallengeType mode;
        int number;
        bool won;
        const char* way;
    };
    // The first three levels, the boss offer after the third (lost on purpose: it is the fourth
    // board), a retry of level 4, then home for the unblock chain, its first one guided.
    const Expected expected[] = {
        {CurrentChallengeType::Level, 1, true, "tutorial"},   {CurrentChallengeType::Level, 2, true, ""},
        {CurrentChallengeType::Level, 3, true, ""},           {CurrentChallengeType::BossChallenge, 2, false, ""},
        {CurrentChallengeType::Level, 4, true, ""},           {CurrentChallengeType::UnblockChallenge, 1, true, "guided hint"},
        {CurrentChallengeType::UnblockChallenge, 2, true, ""}};
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(printed[i]);
        EXPECT_EQ(boards[i].mode, expected[i].mode);
        EXPECT_EQ(boards[i].number, expected[i].number);
        EXPECT_EQ(boards[i].won, expected[i].won);
        EXPECT_EQ(boards[i].way, expected[i].way);
        EXPECT_GT(boards[i].moves, 0);
        EXPECT_EQ(boards[i].replans + boards[i].resets, 0) << "every board came out as the solver said";
    }
    EXPECT_EQ(boards[3].aim, GameOverReason::OutOfMoves);
    EXPECT_EQ(boards[3].reason, GameOverReason::OutOfMoves);

    // The summary counts what the game shows and pays.
    const autoplay::RunTotals totals = bot.Totals();
    EXPECT_GE(totals.interstitials.count("LevelComplete"), 1u);
    ASSERT_TRUE(totals.rewardsPaid.count("LevelCompleteDoubleReward"));
    EXPECT_EQ(totals.rewardsPaid.at("LevelCompleteDoubleReward"), totals.rewardedVideos.at("LevelCompleteDoubleReward"));
    EXPECT_EQ(totals.logErrors, 0);
    EXPECT_EQ(bot.record().spent(), 0);
    EXPECT_EQ(bot.record().earned(), Manager::CommonGameData::Coin()) << "a fresh store starts with no coins";
    EXPECT_EQ(boards.back().coinsAfter, Manager::CommonGameData::Coin());
    EXPECT_EQ(totals.levelNumber, 4) << "progress is stored";
    EXPECT_EQ(bot.ExitStatus(), 0);
    // Seven board lines, then the summary.
    ASSERT_GT(printed.size(), 8u);
    EXPECT_EQ(printed[3].rfind("board 4: boss challenge 2, lost: out of moves (on purpose)", 0), 0u) << printed[3];
    EXPECT_EQ(printed[7].rfind("autoplay: 7 boards", 0), 0u) << printed[7];
}

// Passes the bot's touches on, but turns the given swipe (counted from 1) the other way round.
class ClumsyFinger {
public:
    explicit ClumsyFinger(int swipe) : turned_(swipe) {}
    void operator()(engine::window::ScriptEvent e)
    {
        using Kind = engine::window::ScriptEvent::Kind;
        if (e.kind == Kind::PointerDown) {
            down_ = e.position;
            moved_ = false;
        }
        if (e.kind == Kind::PointerMove && !moved_) {
            moved_ = true;
            ++swipes_;
        }
        if (moved_ && swipes_ == turned_ && e.kind != Kind::PointerDown) e.position = 2.f * down_ - e.position;
        feed_(e);
    }

private:
    engine::window::ScriptRunner::Feed feed_ = engine::window::ScriptRunner::InputFeed();
    int turned_ = 0, swipes_ = 0;
    bool moved_ = false;
    engine::Vec2 down_{0.f};
};

TEST_F(AutoplayTest, ASwipeThatLandsOtherThanPlannedIsSeenAndTheBoardIsPlannedAgainFromWhereItStands)
{
    AutoplayOptions options = Quick();
    options.boards = 3;
    // The tutorial takes three swipes and level 2 four; the eleventh is the fourth of level 3,
    // which sent the other way keeps its car in the lot.
    Autoplay bot(options, ClumsyFinger(11));
    Play(bot, 300.0);

    ASSERT_FALSE(bot.stuck()) << testing::PrintToString(printed);
    ASSERT_EQ(bot.record().boards().size(), 3u);
    const BoardResult& level = bot.record().boards()[2];
    EXPECT_TRUE(level.won) << printed[2];
    EXPECT_EQ(level.replans, 1) << printed[2];
    // The stray swipe and the five of the plan made from where it left the board; the old plan
    // played on blindly wastes a move on the way.
    EXPECT_EQ(level.moves, 6) << printed[2];
    EXPECT_EQ(level.resets, 0);
}

bool Printed(const std::vector<std::string>& printed, const std::string& start)
{
    return std::any_of(printed.begin(), printed.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

TEST_F(AutoplayTest, WithTheShopItBuysSelectsWinsAndRentsThemesAndBuysBackARentThatRanOut)
{
    using ThemeSelection::ItemType;
    using ThemeSelection::ThemeSavedDataManager;
    using Rent = Manager::CarSceneRentRewardData;
    // Coins to spend, a second road owned, and a store three boards short of the rent offer: the
    // 16th completion brings a theme reward, the 18th the rent offer, and the day that passes
    // after the 19th ends the rent, which the player buys back on the 19th's Next.
    Manager::CommonGameData::SetCoin(12000);
    Manager::CommonGameData::SetLevelNumber(4);
    Manager::CommonGameData::SetCurrentCompletedLevel(15);
    // A store that has been through the start-up migration keeps its completion count.
    Rent::SetCarSceneThemeRewardItemTypeNumber(1);
    ThemeSavedDataManager::Add_In_UnlockedData(*ThemeSelection::ThemeCatalogue::GetItem(ItemType::Road, 2), 2);
    AutoplayOptions options = Quick();
    options.boards = 5;
    options.shop = true;
    options.dayEvery = 4;
    autoplay::AutoplayPolicy& p = options.policy;
    // One visit, from home at the start: the level-end popups' theme button would leave for
    // home, past the rent offer.
    p.shopFromHome = p.shopFromHomeWhenRich = 1.0;
    p.shopFromPopup = p.homeToSpend = 0.0;
    p.shopWishes = {1.0, 1.0, 1.0};
    p.playBoss = 0.0;
    p.watchThemeReward = p.watchCoinsInstead = p.rentTheme = p.buyAfterRent = 1.0;
    Autoplay bot(options, engine::window::ScriptRunner::InputFeed());
    Play(bot, 600.0);

    ASSERT_FALSE(bot.stuck()) << testing::PrintToString(printed);
    ASSERT_EQ(bot.record().boards().size(), 5u) << testing::PrintToString(printed);
    EXPECT_EQ(bot.ExitStatus(), 0) << testing::PrintToString(log.lines());
    const autoplay::ShopCounts& shop = bot.shopCounts();
    const auto total = autoplay::ShopCounts::Total;
    EXPECT_EQ(shop.screenVisits, 1);
    EXPECT_EQ(shop.screenFromHome, 1);

    // Bought with coins, one on the screen and the ended rent: each owned, and the coins that
    // went are their prices.
    EXPECT_EQ(total(shop.bought), 2) << testing::PrintToString(printed);
    EXPECT_EQ(shop.boughtAfterRent, 1);
    int prices = 0, owned = 0;
    for (ItemType type : {ItemType::Car, ItemType::Environment})
        for (const auto& entry : ThemeSelection::ThemeCatalogue::GetCategoryItems(type))
            if (entry.index != 1 && !ThemeSavedDataManager::Is_Theme_Locked(type, entry.index)) {
                prices += entry.coinPrice;
                ++owned;
            }
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(shop.themeCoins, prices);
    EXPECT_EQ(bot.record().spent(), prices) << "the bot spends its coins on nothing else";
    EXPECT_EQ(Manager::CommonGameData::Coin(), 12000 + bot.record().earned() - prices);

    // Selected: the second road; won: a theme by the screen's video and one by the 16th
    // completion's reward, each owned.
    EXPECT_EQ(total(shop.selected), 1);
    EXPECT_EQ(shop.selected.count(ItemType::Road), 1u);
    EXPECT_EQ(total(shop.videoUnlocks), 1);
    EXPECT_EQ(total(shop.wonByReward), 1);
    int won = 0;
    for (ItemType type : {ItemType::Road, ItemType::Trail, ItemType::Charecter})
        won += static_cast<int>(ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(type).size()) - 1;
    EXPECT_EQ(won, 1 + total(shop.videoUnlocks) + total(shop.wonByReward));

    // The environment rented, ended a day later and bought: no rent left in the store.
    EXPECT_EQ(shop.rentsTaken.count(ItemType::Environment) ? shop.rentsTaken.at(ItemType::Environment) : 0, 1);
    EXPECT_EQ(total(shop.rentsTaken), 1);
    EXPECT_EQ(total(shop.rentsEnded), 1);
    EXPECT_EQ(Rent::RentSceneItemInGame().Index, Rent::kNoRent);
    EXPECT_FALSE(ThemeSavedDataManager::Is_Theme_Locked(ItemType::Environment, Rent::LastRentScene()));
    for (const char* line : {"theme screen, from home: ", "theme reward: ", "rent offer: ", "rent ended: ", "  themes bought 2",
                             "  rents taken 1: 1 environment; ended 1: 1 environment"})
        EXPECT_TRUE(Printed(printed, line)) << line << "\n" << testing::PrintToString(printed);
}

TEST_F(AutoplayTest, APedestrianWalkingBesideALaneDoesNotHoldUpASwipeAlongIt)
{
    // Level 58's walk runs along the top car's lane, a few units off: the swipe that takes that
    // car out is safe all along, and the bot once waited for the walker to leave for good.
    Manager::CommonGameData::SetLevelNumber(57);
    Manager::CommonGameData::SetCurrentCompletedLevel(57);
    Manager::CarSceneRentRewardData::SetCarSceneThemeRewardItemTypeNumber(1);
    AutoplayOptions options = Quick();
    options.boards = 1;
    Autoplay bot(options, engine::window::ScriptRunner::InputFeed());
    Play(bot, 300.0);

    ASSERT_FALSE(bot.stuck()) << testing::PrintToString(printed);
    ASSERT_EQ(bot.record().boards().size(), 1u);
    EXPECT_EQ(bot.record().boards()[0].number, 58);
    EXPECT_TRUE(bot.record().boards()[0].won) << printed[0];
}

TEST_F(AutoplayTest, ARunThatCannotGoOnStopsWithOneErrorLineNamingWhereItIs)
{
    AutoplayOptions options = Quick();
    options.stallSeconds = 5.0;
    // A finger that never reaches the glass: PLAY is never pressed.
    Autoplay bot(options, [](const engine::window::ScriptEvent&) {});
    Play(bot, 60.0);

    EXPECT_TRUE(bot.stuck());
    EXPECT_EQ(bot.ExitStatus(), 5);
    EXPECT_EQ(log.Count("Autoplay: nothing has changed for 5 s of game time: the home screen shows"), 1)
        << testing::PrintToString(log.lines());
    EXPECT_TRUE(bot.record().boards().empty());
    EXPECT_NE(std::find_if(
                  printed.begin(), printed.end(),
                  [](const std::string& line) { return line.find("stopped early: nothing has changed") != std::string::npos; }),
              printed.end());
}

// Coins the store gained or lost behind the run's back show in the summary as an error.
TEST_F(AutoplayTest, TheSummarySaysWhenTheStoresCoinsDoNotAddUpToWhatTheRunSaw)
{
    const auto coinLines = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("coins do not add up") != std::string::npos; });
    };
    autoplay::RunRecord record;
    Manager::CommonGameData::SetCoin(100);
    record.Begin(100);
    Manager::CommonGameData::SetCoin(150);
    record.Coins(150);
    Manager::CommonGameData::SetCoin(120);
    record.Coins(120);
    EXPECT_EQ(coinLines(record.Summary({})), 0);
    EXPECT_EQ(log.Count("coins do not add up"), 0);

    Manager::CommonGameData::SetCoin(125);  // five the run never saw
    const auto lines = record.Summary({});
    EXPECT_EQ(coinLines(lines), 1);
    EXPECT_EQ(log.Count("autoplay: coins do not add up: the store holds 125, start + earned - spent is 120"), 1);
}

}  // namespace
