// The solver's shortest solutions, played through the real game, win: a sample of the committed
// files that covers every chain and feature (vornique-tool replay --all plays them all).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tools/replay/LevelReplay.h"

namespace levels {
// Names the case in failure messages.
inline void PrintTo(const ReplayCase& replayCase, std::ostream* out)
{
    *out << replayCase.feature << " " << replayCase.path.filename();
}
}  // namespace levels

namespace {

using namespace levels;

const std::filesystem::path kContent = VQ_TEST_CONTENT;

// Built on the first call and then kept, so the parameterised suite and the coverage test below
// read the same list.
const std::vector<ReplayCase>& Sample()
{
    static const std::vector<ReplayCase> sample = ReplaySample(kContent);
    return sample;
}

class Replay : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, TheShortestSolutionWinsInTheGame)
{
    const ReplayCase& replayCase = GetParam();
    const LevelFile file = ReadLevelFile(replayCase.path, replayCase.mode, replayCase.number);
    const ReplayPlan plan = PlanReplay(file, replayCase.way);
    ASSERT_TRUE(plan.ok()) << plan.error;
    const ReplayOutcome out = PlayReplay(plan);
    EXPECT_TRUE(out.won) << replayCase.path << ": " << out.why;
    // A slides plan must use exactly the swipes it lists, so winning early fails as well; any
    // other way is counted against the plan's hint steps.
    if (plan.way == ReplayWay::Slides) {
        EXPECT_EQ(out.swipes, static_cast<int>(plan.swipes.size()));
    } else {
        EXPECT_EQ(out.swipes, plan.hintSteps);
    }
    if (plan.pace > 0) {
        // Paced like a person, the clock must still have time left.
        EXPECT_GT(out.timeLeft, 0);
        // The lead is followed by one pace between neighbouring swipes: lead 2, pace 0.5 and 5
        // swipes give at least 2 + 0.5 * 4 = 4.
        EXPECT_GE(out.seconds, plan.lead + plan.pace * static_cast<float>(plan.swipes.size() - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, Replay, testing::ValuesIn(Sample()), [](const testing::TestParamInfo<ReplayCase>& param) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores here, so "long cars" becomes
    // "long_cars". Names must also be unique, so two cases cannot share a feature.
    for (char c : param.param.feature) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(ReplaySample, CoversEveryFeature)
{
    std::vector<std::string> features;
    for (const auto& replayCase : Sample()) features.push_back(replayCase.feature);
    for (const char* wanted : {"tutorial", "walls", "pedestrians", "long cars", "move limit", "replayed levels", "giant boss",
                               "boss with pedestrians", "guided hint", "hardest unblock by hints", "hardest unblock by slides"})
        EXPECT_NE(std::find(features.begin(), features.end(), wanted), features.end()) << wanted;
}

TEST(ReplayOutcomes, ASolutionCutShortIsNotAWin)
{
    const LevelFile file = ReadLevelFile(LevelFilePath(kContent, Mode::Level, 1), Mode::Level, 1);
    ReplayPlan plan = PlanReplay(file, ReplayWay::Slides);
    ASSERT_TRUE(plan.ok()) << plan.error;
    // Shortened after planning, so the plan still counts as ok. The reason is checked too, because
    // a loss of another kind would also leave won false.
    plan.swipes.pop_back();
    const ReplayOutcome out = PlayReplay(plan);
    EXPECT_FALSE(out.won);
    EXPECT_NE(out.why.find("still playing after"), std::string::npos) << out.why;
}

TEST(ReplayOutcomes, FirstCountersFollowThePlayOrder)
{
    EXPECT_EQ(FirstCounter(Mode::Level, 0), 0);
    // Both sides of a switch are pinned: boss numbers 0 and 1 give 530 and 531 but 2 gives itself,
    // while unblock already gives the number itself at 1.
    EXPECT_EQ(FirstCounter(Mode::BossChallenge, 0), 530);
    EXPECT_EQ(FirstCounter(Mode::BossChallenge, 1), 531);
    EXPECT_EQ(FirstCounter(Mode::BossChallenge, 2), 2);
    EXPECT_EQ(FirstCounter(Mode::UnblockChallenge, 0), 530);
    EXPECT_EQ(FirstCounter(Mode::UnblockChallenge, 1), 1);
}

}  // namespace
