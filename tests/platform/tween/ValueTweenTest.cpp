// Values reached through lambdas: counters, fills, colours, fades and vectors.
#include <gtest/gtest.h>

#include "TweenTest.h"

namespace tween_tests {
namespace {

using ValueTweens = TweenTest;

// The tweened values are plain local variables: the tween reads them through one lambda and writes
// them through another, and the test checks the variable after playing some frames. The lambdas
// capture by reference, so a variable must outlive the frames in which its tween runs.
TEST_F(ValueTweens, IntegerCounterShowsWholeStepsUpToItsEnd)
{
    int shown = 0;
    std::vector<int> seen;
    To([&] { return shown; },
       [&](int v) {
           shown = v;
           seen.push_back(v);
       },
       37, 0.4f)
        .Ease(Ease::Linear);
    StepFor(0.4f);
    // 0.4 s in frames of 0.05 s gives eight setter calls, one per frame, so index 3 is the halfway
    // value.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[3], 19);  // 37 * 0.5 = 18.5, rounded to the nearest
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 37);
}

TEST_F(ValueTweens, ColourEndsExactlyAndFadeTouchesOnlyAlpha)
{
    Vec4 colour{1.f, 1.f, 1.f, 1.f};
    Color([&] { return colour; }, [&](const Vec4& c) { colour = c; }, Vec4{0.9f, 0.1f, 0.3f, 0.5f}, 0.2f);
    StepFor(0.2f);
    EXPECT_EQ(colour, (Vec4{0.9f, 0.1f, 0.3f, 0.5f}));

    // Alpha starts from the 0.5 left by the colour tween, so halfway to 0 it is 0.25. The red set
    // in between survives only if the fade takes the current colour and replaces nothing but
    // alpha.
    Fade([&] { return colour; }, [&](const Vec4& c) { colour = c; }, 0.f, 1.f).Ease(Ease::Linear);
    StepFor(0.5f);
    EXPECT_NEAR(colour.a, 0.25f, 1e-4f);
    colour.r = 0.2f;  // someone else recolours the picture during the fade
    StepFor(0.5f);
    EXPECT_EQ(colour, (Vec4{0.2f, 0.1f, 0.3f, 0.f}));
}

TEST_F(ValueTweens, VectorAndRotationValues)
{
    Vec2 anchored{-260.f, 0.f};
    Vec3 offset{0.f};
    Quat turn = math::Identity();
    To([&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2{260.f, 0.f}, 0.7f).Ease(Ease::InOutSine);
    To([&] { return offset; }, [&](const Vec3& v) { offset = v; }, Vec3{1, 2, 3}, 0.7f).Relative();
    To([&] { return turn; }, [&](const Quat& q) { turn = q; }, math::Euler(0, 90, 0), 0.7f).Ease(Ease::Linear);
    StepFor(0.35f);
    // InOutSine is symmetric, so half the time is also half the distance: -260 + 520 / 2 = 0.
    EXPECT_NEAR(anchored.x, 0.f, 1e-3f);
    EXPECT_NEAR(math::Angle(turn, math::Identity()), 45.f, 1e-2f);
    StepFor(0.35f);
    EXPECT_EQ(anchored, (Vec2{260.f, 0.f}));
    EXPECT_EQ(offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(turn, math::Euler(0, 90, 0));
}

TEST_F(ValueTweens, FromWithAValueOfTheWrongKindIsRefused)
{
    float fill = 0.3f;
    To([&] { return fill; }, [&](float v) { fill = v; }, 1.f, 0.3f).From(Vec3{1, 2, 3});
    // The refused From is logged once and leaves fill alone; the tween itself goes on and still
    // reaches 1.
    EXPECT_EQ(log.Count("tween To.From: the value does not fit"), 1);
    EXPECT_EQ(fill, 0.3f);
    StepFor(0.3f);
    EXPECT_EQ(fill, 1.f);
}

}  // namespace
}  // namespace tween_tests
