// The easing table: exact ends, the shapes of the families, and the overshoot of the Back curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TweenTest.h"

namespace tween_tests {
namespace {

// Relies on the enumerators running from 0 to kEaseCount - 1 without gaps, since each index is
// cast straight to an Ease. A new curve within that range is tested without further changes.
std::vector<Ease> AllEases()
{
    std::vector<Ease> all;
    for (int i = 0; i < kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

class EveryEase : public TweenTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(EveryEase, CurveStartsAtZeroAndEndsAtOneExactly)
{
    // Compared exactly, with no tolerance, because tweens must land on their end values and not
    // merely near them.
    EXPECT_EQ(Evaluate(GetParam(), 0.f), 0.f);
    EXPECT_EQ(Evaluate(GetParam(), 1.f), 1.f);
    // Outside the unit range the curve holds its ends.
    EXPECT_EQ(Evaluate(GetParam(), -0.5f), 0.f);
    EXPECT_EQ(Evaluate(GetParam(), 1.5f), 1.f);
}

TEST_P(EveryEase, TweenLandsExactlyOnItsEndValueAndYoyoBackOnItsStart)
{
    // Values such as 0.1 and 0.7 have no exact binary form, so computing start plus difference
    // could miss the end by a rounding step. The exact comparison would catch that.
    float value = 0.1f;
    To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.3f).Ease(GetParam());
    StepFor(0.3f);
    EXPECT_EQ(value, 0.7f) << ToString(GetParam());

    Vec3 position{1.1f, -2.3f, 0.3f};
    const Vec3 start = position;
    To([&] { return position; }, [&](const Vec3& v) { position = v; }, Vec3{7.7f, 0.9f, -3.3f}, 0.25f)
        .Ease(GetParam())
        .Loops(2, LoopType::Yoyo);
    // Two loops of 0.25 s take 0.5 s, out and back, so the tween finishes on its start.
    StepFor(0.5f);
    EXPECT_EQ(position, start) << ToString(GetParam());
}

// The curve's name becomes part of the test name, so each has to be unique and made of characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Table, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const auto& test) { return std::string(ToString(test.param)); });

TEST(EaseShapes, KnownValues)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float pi = std::numbers::pi_v<float>;
    // Points that can be worked out by hand. OutQuad at 0.5 is 1 - 0.5² = 0.75, and InCirc at 0.6
    // is 1 - √(1 - 0.36) = 0.2. OutBounce first touches 1 at 1/2.75, and at 0.5 it is in its
    // second arc.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, std::sin(pi / 4.f)},
        {Ease::InSine, 0.5f, 1.f - std::cos(pi / 4.f)},
        {Ease::InOutSine, 0.25f, (1.f - std::cos(pi / 4.f)) / 2.f},
        {Ease::InExpo, 0.5f, std::pow(2.f, -5.f)},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << ToString(c.ease) << " at " << c.t;
}

TEST(EaseShapes, InCurvesLagOutCurvesLeadAndInOutCurvesArePointSymmetric)
{
    // Each row must be ordered In, Out, InOut, because the checks below pick the curves by
    // position.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const auto& f : families) {
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // Out is In played backwards.
            EXPECT_NEAR(Evaluate(f[1], t), 1.f - Evaluate(f[0], 1.f - t), 1e-5f) << ToString(f[1]) << " at " << t;
            // InOut halves meet in the middle.
            EXPECT_NEAR(Evaluate(f[2], t) + Evaluate(f[2], 1.f - t), 1.f, 1e-5f) << ToString(f[2]) << " at " << t;
        }
        EXPECT_NEAR(Evaluate(f[2], 0.5f), 0.5f, 1e-5f) << ToString(f[2]);
    }
    // The Back, Elastic and Bounce families are left out because their curves do not climb
    // steadily.
    for (Ease in : {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint, Ease::InExpo, Ease::InCirc})
        EXPECT_LT(Evaluate(in, 0.4f), 0.4f) << ToString(in);
}

TEST(EaseShapes, OutBackSwingsPastOneByItsOvershoot)
{
    auto peak = [](float overshoot) {
        float best = 0.f;
        // Samples 1001 points including t = 1, where the curve is exactly 1. That end point is the
        // peak when the overshoot is 0.
        for (int i = 0; i <= 1000; ++i) best = std::max(best, Evaluate(Ease::OutBack, i / 1000.f, overshoot));
        return best;
    };
    // The customary overshoot peaks about 10 % past the end; a larger one swings further.
    EXPECT_NEAR(peak(kDefaultOvershoot), 1.1f, 0.005f);
    EXPECT_GT(peak(3.f), peak(kDefaultOvershoot) + 0.05f);
    EXPECT_NEAR(peak(0.f), 1.f, 1e-6f);  // no overshoot: a plain cubic ease-out
}

using ScaleUp = TweenTest;

TEST_F(ScaleUp, OutBackOvershootsMidwayAndSettlesOnTheEndExactly)
{
    GameObject& emoji = Make("emoji");
    emoji.transform().SetLocalScale(Vec3{0.f});
    Scale(emoji.transform(), 10.f, 0.4f).Ease(Ease::OutBack);
    float largest = 0.f;
    // The eight steps have to cover the full 0.4 s, or the exact check on the end value would
    // fail.
    for (int i = 0; i < 8; ++i) {
        Step();
        largest = std::max(largest, emoji.transform().localScale().x);
    }
    // The true peak is near 11, about 10 % past the end, but whole steps may miss it. The bound of
    // 10.5 leaves room for that.
    EXPECT_GT(largest, 10.5f);
    EXPECT_EQ(emoji.transform().localScale(), Vec3{10.f});
}

}  // namespace
}  // namespace tween_tests
