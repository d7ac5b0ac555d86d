// The quality ladder on made-up frame times: where it steps down, where it steps back up,
// and that it settles rather than going back and forth.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gl/QualityLadder.h"

namespace {

using engine::gl::QualityLadder;
using engine::gl::QualityLevel;

constexpr double kMs = 0.001;

// Three levels, each costing 0.6 of the one above.
std::vector<QualityLevel> ThreeLevels()
{
    return {{"top", 4, true, 2048, 9, true, 1.f},
            {"middle", 0, true, 1024, 4, true, 0.6f},
            {"bottom", 0, false, 1024, 1, false, 0.6f}};
}

// A scene whose frames cost `topMs` at the top level, `share` of the level above at each step.
struct Scene {
    double topMs = 10;
    double share = 0.6;
    double Cost(int level) const
    {
        double ms = topMs;
        for (int i = 0; i < level; ++i) ms *= share;
        return ms * kMs;
    }
};

// Feeds `frames` frames of the scene and returns every level the ladder was at, one a frame.
std::vector<int> Play(QualityLadder& ladder, const Scene& scene, int frames, const std::function<double(int)>& jitter = {})
{
    std::vector<int> levels;
    for (int i = 0; i < frames; ++i) {
        const double t = scene.Cost(ladder.level()) * (jitter ? jitter(i) : 1.0);
        ladder.Observe(t);
        levels.push_back(ladder.level());
    }
    return levels;
}

int Changes(const std::vector<int>& levels)
{
    int changes = 0;
    for (std::size_t i = 1; i < levels.size(); ++i) changes += levels[i] != levels[i - 1];
    return changes;
}

TEST(QualityLadder, KeepsTheFullLookWhileFramesFitTheBudget)
{
    QualityLadder ladder(ThreeLevels());
    const auto levels = Play(ladder, {15.0}, 600);
    EXPECT_EQ(Changes(levels), 0);
    EXPECT_EQ(ladder.level(), 0);
    EXPECT_NEAR(ladder.medianSeconds(), 15.0 * kMs, 1e-9);
}

TEST(QualityLadder, StepsDownUntilFramesFitAndStaysThere)
{
    struct Case {
        double topMs;
        int settlesAt;
    };
    // 20 ms: the middle level's 12 ms fits. 40 ms: the middle's 24 does not, the bottom's 14.4 does.
    // 100 ms: nothing fits, the bottom is as low as it goes.
    for (const Case c : {Case{20.0, 1}, Case{40.0, 2}, Case{100.0, 2}}) {
        QualityLadder ladder(ThreeLevels());
        const auto levels = Play(ladder, {c.topMs}, 1200);
        EXPECT_EQ(ladder.level(), c.settlesAt) << c.topMs << " ms";
        EXPECT_EQ(Changes(levels), c.settlesAt) << c.topMs << " ms: straight down, never back";
    }
}

TEST(QualityLadder, OneSlowFrameOrAFewAreNotEnoughToStepDown)
{
    QualityLadder ladder(ThreeLevels());
    // One frame in five takes ten times as long (a scene load, a hitch): the median holds.
    const auto levels = Play(ladder, {12.0}, 900, [](int i) { return i % 5 == 0 ? 10.0 : 1.0; });
    EXPECT_EQ(Changes(levels), 0);
}

TEST(QualityLadder, StepsBackUpWhenTheSceneGetsLighter)
{
    QualityLadder ladder(ThreeLevels());
    Play(ladder, {40.0}, 600);
    ASSERT_EQ(ladder.level(), 2);
    // The heavy scene is gone: at the top 8 ms.
    const auto levels = Play(ladder, {8.0}, 1200);
    EXPECT_EQ(ladder.level(), 0);
    EXPECT_EQ(Changes(levels), 2);
}

TEST(QualityLadder, DoesNotGoBackAndForthAtTheEdgeOfTheBudget)
{
    QualityLadder ladder(ThreeLevels());
    Play(ladder, {30.0}, 600);  // down to the bottom, each step 0.6 of the one above
    ASSERT_EQ(ladder.level(), 2);
    // Now the bottom takes 7 ms, so the middle looks like 11.7 ms and is tried, but it costs
    // 20 ms in this scene: back down once, and then it stays down, frame times jittering.
    const std::vector<double> costs{40.0, 20.0, 7.0};
    std::vector<int> levels;
    for (int i = 0; i < 60 * 120; ++i) {
        ladder.Observe(costs[std::size_t(ladder.level())] * kMs * (1.0 + 0.04 * ((i * 7) % 5 - 2)));
        levels.push_back(ladder.level());
    }
    EXPECT_EQ(ladder.level(), 2);
    EXPECT_EQ(Changes(levels), 2) << "one try up and back";
}

TEST(QualityLadder, TheDefaultLadderStartsAtTheFullLookAndEndsWithoutShadowsAtASmallerSize)
{
    const auto levels = QualityLadder::DefaultLevels();
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(levels.front().msaaSamples, 4);
    EXPECT_EQ(levels.front().shadowTaps, 9);
    EXPECT_TRUE(levels.front().outlines);
    EXPECT_EQ(levels.front().meshError, 0.f);
    EXPECT_EQ(levels.front().renderScale, 1.f);
    EXPECT_FALSE(levels.front().vertexLighting);
    EXPECT_FALSE(levels.back().shadows);
    EXPECT_LT(levels.back().renderScale, 1.f);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // Each step gives something up and takes nothing back.
        EXPECT_LE(levels[i].msaaSamples, levels[i - 1].msaaSamples) << levels[i].name;
        EXPECT_LE(levels[i].shadowTaps, levels[i - 1].shadowTaps) << levels[i].name;
        EXPECT_LE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize) << levels[i].name;
        EXPECT_LE(levels[i].outlines, levels[i - 1].outlines) << levels[i].name;
        EXPECT_LE(levels[i].shadows, levels[i - 1].shadows) << levels[i].name;
        EXPECT_GE(levels[i].meshError, levels[i - 1].meshError) << levels[i].name;
        EXPECT_LE(levels[i].renderScale, levels[i - 1].renderScale) << levels[i].name;
        EXPECT_GE(levels[i].vertexLighting, levels[i - 1].vertexLighting) << levels[i].name;
        EXPECT_TRUE(!levels[i].vertexLighting || !levels[i].shadows)
            << levels[i].name << ": light at the vertices goes without shadows";
    }
}

}  // namespace
