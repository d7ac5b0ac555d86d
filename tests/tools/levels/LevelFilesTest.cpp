// Where the level files live, and that the committed ones are the generator's output.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelSet.h"
#include "tools/levels/UnblockGenerator.h"

namespace levels::test {
namespace {

TEST(LevelFiles, PathsAreTheGamesResourcePaths)
{
    EXPECT_EQ(LevelFilePath("content", Mode::Level, 0), std::filesystem::path("content/Data/LevelData/Level0.json"));
    EXPECT_EQ(LevelFilePath("c", Mode::BossChallenge, 17),
              std::filesystem::path("c/Data/BossChallengeData/BossChallenge17.json"));
    EXPECT_EQ(LevelFilePath("c", Mode::UnblockChallenge, 529),
              std::filesystem::path("c/Data/UnblockChallengeData/UnblockChallenge529.json"));
    EXPECT_EQ(IdentifyLevelFile("x/BossChallenge17.json"), (std::pair{Mode::BossChallenge, 17}));
    EXPECT_EQ(IdentifyLevelFile("UnblockChallenge0.json"), (std::pair{Mode::UnblockChallenge, 0}));
    EXPECT_FALSE(IdentifyLevelFile("Level07.json"));
    EXPECT_FALSE(IdentifyLevelFile("Levels.json"));
    EXPECT_EQ(ModeNamed("boss"), Mode::BossChallenge);
    EXPECT_EQ(ModeNamed("UNBLOCKCHALLENGE"), Mode::UnblockChallenge);
    EXPECT_FALSE(ModeNamed("race"));
}

TEST(LevelFiles, PlayOrderFollowsTheCounters)
{
    // Boss challenges are played from number 2 on, so files 0 and 1 come last; unblock file 0 is
    // the 530th.
    EXPECT_EQ(PlayOrder(Mode::Level, 0), 0);
    EXPECT_EQ(PlayOrder(Mode::BossChallenge, 2), 2);
    EXPECT_EQ(PlayOrder(Mode::BossChallenge, 0), 530);
    EXPECT_EQ(PlayOrder(Mode::BossChallenge, 1), 531);
    EXPECT_EQ(PlayOrder(Mode::UnblockChallenge, 1), 1);
    EXPECT_EQ(PlayOrder(Mode::UnblockChallenge, 0), 530);
}

TEST(LevelFiles, CommittedFilesAreTheGeneratorsOutput)
{
    // A few of every kind: the tutorial, early and replayed levels, a giant and a plain boss
    // challenge, and the first unblock challenges (the guided one among them).
    const auto content = engine::Resources::Root();
    const struct {
        Mode mode;
        int number;
    } files[] = {{Mode::Level, 0},         {Mode::Level, 1},          {Mode::Level, 64},           {Mode::Level, 333},
                 {Mode::BossChallenge, 5}, {Mode::BossChallenge, 12}, {Mode::UnblockChallenge, 1}, {Mode::UnblockChallenge, 7}};
    for (const auto& f : files) {
        const auto path = LevelFilePath(content, f.mode, f.number);
        SCOPED_TRACE(path.string());
        const auto text = ReadText(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, GeneratedText(kDefaultSeed, f.mode, f.number));
    }
}

TEST(LevelSet, AJobThatThrowsReachesTheCallerOnceTheThreadsEnd)
{
    std::atomic<int> done{0};
    EXPECT_THROW(ParallelFor(200, 4,
                             [&](int i) {
                                 if (i == 3) throw std::runtime_error("job 3");
                                 ++done;
                             }),
                 std::runtime_error);
    EXPECT_LT(done.load(), 200);
}

TEST(LevelFiles, WrittenFilesReadBackAsTheSameRecords)
{
    const auto level = engine::ReadJson<GamePlay::LevelData>(GeneratedText(kDefaultSeed, Mode::Level, 64));
    EXPECT_EQ(level.Name, "Level 64");
    ASSERT_TRUE(level.CarId.has_value());
    EXPECT_EQ(level.CarId->size(), level.CarData.size());
}

}  // namespace
}  // namespace levels::test
