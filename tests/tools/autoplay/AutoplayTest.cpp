// The player bot on the whole game, headless from a fresh store: start-up, splash, home, the
// tutorial, levels, a boss offer, an unblock challenge from the home screen, ads, and the run
// summary's counters; and a run that cannot go on stops with one error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "assembly/GameScenes.h"
#include "flow/CommonGameData.h"
#include "platform/ads/MobileAds.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/window/ScriptRunner.h"
#include "tests/support/EngineTest.h"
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
