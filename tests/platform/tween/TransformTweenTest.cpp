// Moves, rotations and scales of scene objects, in world and local space.
#include <gtest/gtest.h>

#include "TweenTest.h"

namespace tween_tests {
namespace {

using TransformTween = TweenTest;

// Each case starts tweens on freshly made objects, plays time forward in fixed frames, and
// compares the transform with values worked out by hand. Move, scale and quaternion ends are
// mostly compared exactly, because a finished tween has to land on its target and not just near
// it. Turns are compared by the angle between two rotations or by a yaw read back, since one
// orientation has many Euler spellings. Options such as Relative, From or ShortestWay are chained
// right after the tween is made, before a frame has run.
TEST_F(TransformTween, MoveWorksInWorldSpaceAndLocalMoveInTheParentsFrame)
{
    GameObject& lot = Make("lot", Vec3{100, 0, 0});
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    a.transform().SetParent(&lot.transform(), true);
    b.transform().SetParent(&lot.transform(), true);
    Move(a.transform(), Vec3{10, 0, 0}, 0.2f);
    LocalMove(b.transform(), Vec3{10, 0, 0}, 0.2f);
    StepFor(0.2f);
    // The lot stands at x = 100, so the same target of 10 leaves a at world 10 and b at local 10,
    // which is world 110. World positions pass through the parent's transform, hence the
    // tolerance.
    ExpectNear(a.transform().position(), Vec3{10, 0, 0});
    EXPECT_EQ(b.transform().localPosition(), (Vec3{10, 0, 0}));
    ExpectNear(b.transform().position(), Vec3{110, 0, 0});
}

TEST_F(TransformTween, AxisMovesLeaveTheOtherAxesFree)
{
    GameObject& car = Make("car", Vec3{1, 2, 3});
    MoveX(car.transform(), 9.f, 0.2f).Ease(Ease::Linear);
    // Two frames bring x halfway. The z change then lands in mid-tween: a move that wrote the
    // whole vector would put z back to 3, while the test expects 3 + 7 = 10.
    Step(2);
    car.transform().SetPosition(car.transform().position() + Vec3{0, 0, 7});  // something else moves z
    StepFor(0.1f);
    EXPECT_EQ(car.transform().position(), (Vec3{9, 2, 10}));

    // Both tweens run on one transform in the same frames, so each must write its own axis only or
    // it would undo the other. x keeps the 9 from the first move.
    LocalMoveY(car.transform(), -4.f, 0.1f);
    LocalMoveZ(car.transform(), 0.f, 0.1f);
    StepFor(0.1f);
    EXPECT_EQ(car.transform().localPosition(), (Vec3{9, -4, 0}));
}

TEST_F(TransformTween, RelativeMoveAndFromMove)
{
    GameObject& hinted = Make("hinted", Vec3{5, -4, 5});
    // Relative turns the target into an offset from the start: 5 - 40 = -35, while y and z get an
    // offset of zero.
    Move(hinted.transform(), Vec3{-40, 0, 0}, 0.2f).Ease(Ease::Linear).Relative();
    StepFor(0.2f);
    EXPECT_EQ(hinted.transform().position(), (Vec3{-35, -4, 5}));

    GameObject& coin = Make("coin", Vec3{0, 0, 0});
    Move(coin.transform(), Vec3{0, 30, 0}, 0.4f).From();
    // No frame has run yet: From puts the object on the given value at once, and the tween then
    // leads back to where it stood.
    EXPECT_EQ(coin.transform().position(), (Vec3{0, 30, 0}));
    StepFor(0.4f);
    EXPECT_EQ(coin.transform().position(), (Vec3{0, 0, 0}));
}

// The midway yaw is what tells the routes apart, since both ways round end in the same
// orientation.
struct TurnCase {
    const char* name;
    float fromYaw, toYaw;
    RotateMode mode;
    float midwayYaw;  // as eulerAngles reports it, in [0, 360)
};

class Turn : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, TakesTheWayItsModeSays)
{
    const TurnCase c = GetParam();
    GameObject& car = Make("car");
    car.transform().SetEulerAngles(Vec3{0, c.fromYaw, 0});
    // Linear makes half the time mean half the angle, which the midwayYaw column relies on.
    Rotate(car.transform(), Vec3{0, c.toYaw, 0}, 1.f, c.mode).Ease(Ease::Linear);
    StepFor(0.5f);
    EXPECT_NEAR(car.transform().eulerAngles().y, c.midwayYaw, 1e-2f);
    StepFor(0.5f);
    // An angle between rotations is used because a target of 540 would read back as 180.
    EXPECT_NEAR(math::Angle(car.transform().rotation(), math::Euler(0, c.toYaw, 0)), 0.f, 1e-2f);
}

// Midway values come from start plus half the turn. Fast from 90 to 300 goes back 150 degrees, so
// 90 - 75 = 15; FastBeyond360 from 350 to 10 goes back 340, so 350 - 170 = 180. The row's name
// becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, Turn,
                         ::testing::Values(TurnCase{"ShortWayUp", 350, 10, RotateMode::Fast, 0},
                                           TurnCase{"ShortWayDown", 10, 350, RotateMode::Fast, 0},
                                           TurnCase{"ShortWayIsTheDefault", 90, 300, RotateMode::Fast, 15},
                                           TurnCase{"PlainLongWay", 350, 10, RotateMode::FastBeyond360, 180},
                                           TurnCase{"PlainBeyondAFullTurn", 0, 540, RotateMode::FastBeyond360, 270}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TransformTween, ShortestWayAndModeOptionsSwitchTheWay)
{
    GameObject& a = Make("a");
    a.transform().SetEulerAngles(Vec3{0, 350, 0});
    // The option chained last wins over the mode passed in: a ends up on the short way through 0,
    // b on the plain way through 180.
    Rotate(a.transform(), Vec3{0, 10, 0}, 1.f, RotateMode::FastBeyond360).Ease(Ease::Linear).ShortestWay();
    GameObject& b = Make("b");
    b.transform().SetEulerAngles(Vec3{0, 350, 0});
    Rotate(b.transform(), Vec3{0, 10, 0}, 1.f).Ease(Ease::Linear).Mode(RotateMode::FastBeyond360);
    StepFor(0.5f);
    EXPECT_NEAR(a.transform().eulerAngles().y, 0.f, 1e-2f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 180.f, 1e-2f);
}

TEST_F(TransformTween, RelativeTurnIsTakenLiterally)
{
    GameObject& figure = Make("figure");
    figure.transform().SetEulerAngles(Vec3{0, 270, 0});
    // A half turn has no shorter side, so the direction must come from the sign of the offset.
    // Going backwards would show 180 at the midpoint instead of 0.
    Rotate(figure.transform(), Vec3{0, 180, 0}, 0.6f).Relative().Ease(Ease::Linear);
    StepFor(0.3f);
    EXPECT_NEAR(figure.transform().eulerAngles().y, 0.f, 1e-2f);  // 270 + 90
    StepFor(0.3f);
    EXPECT_NEAR(figure.transform().eulerAngles().y, 90.f, 1e-2f);
}

TEST_F(TransformTween, LocalRotateTurnsInTheParentsFrame)
{
    GameObject& barrier = Make("barrier");
    barrier.transform().SetEulerAngles(Vec3{0, 90, 0});
    GameObject& arm = Make("arm");
    arm.transform().SetParent(&barrier.transform(), false);
    LocalRotate(arm.transform(), Vec3{-60, 0, 0}, 0.5f).Ease(Ease::OutSine);
    StepFor(0.5f);
    EXPECT_NEAR(math::Angle(arm.transform().localRotation(), math::Euler(-60, 0, 0)), 0.f, 1e-3f);
    // World rotation is the parent's times the local one; swapping the factors gives a different
    // orientation.
    EXPECT_NEAR(math::Angle(arm.transform().rotation(), math::Euler(0, 90, 0) * math::Euler(-60, 0, 0)), 0.f, 1e-3f);
}

TEST_F(TransformTween, TiltSequenceAcrossZeroNeverSpinsTheLongWay)
{
    // A bump tilt: 8 degrees one way, 4 back past upright, then upright again. The Euler angles
    // read back as 352 after the first leg; a plain interpolation from there would spin round.
    GameObject& car = Make("car");
    // Read once before the tilt, so all three legs aim relative to the rest pose: x goes to -8,
    // then to +4 (minus half of -8), then to 0.
    const Vec3 e = car.transform().eulerAngles();
    Sequence()
        .Append(Rotate(car.transform(), e + Vec3{-8, 0, 0}, 0.12f).Ease(Ease::Linear))
        .Append(Rotate(car.transform(), e - Vec3{-8, 0, 0} / 2.f, 0.12f).Ease(Ease::Linear))
        .Append(Rotate(car.transform(), e, 0.12f).Ease(Ease::OutSine).ShortestWay());
    // The largest angle over all sampled frames shows a spin in the middle of the sequence, which
    // the final check alone would miss. The legs take 0.36 s and the loop plays 0.5 s.
    float largest = 0.f;
    for (int i = 0; i < 30; ++i) {
        Frames(1, 1.f / 60.f);
        largest = std::max(largest, math::Angle(car.transform().rotation(), math::Identity()));
    }
    // Frames need not hit the peak at 0.12 s: seven of them reach 0.1167 s, about 7.8 degrees. The
    // lower bound is therefore 7, not 8.
    EXPECT_GT(largest, 7.f);
    EXPECT_LE(largest, 8.f + 1e-3f);
    EXPECT_NEAR(math::Angle(car.transform().rotation(), math::Identity()), 0.f, 1e-3f);
}

TEST_F(TransformTween, QuaternionRotationEndsExactly)
{
    GameObject& car = Make("car");
    const Quat end = math::Euler(10, 200, 30);
    RotateQuaternion(car.transform(), end, 0.3f);
    StepFor(0.15f);
    // Halfway through, the rotation must still be clearly short of the end, which rules out a jump
    // on the first frame.
    EXPECT_GT(math::Angle(car.transform().rotation(), end), 1.f);
    StepFor(0.15f);
    EXPECT_EQ(car.transform().localRotation(), end);
}

TEST_F(TransformTween, ScaleUniformAndPerAxis)
{
    GameObject& pop = Make("pop");
    Scale(pop.transform(), Vec3{2, 3, 4}, 0.2f);
    StepFor(0.2f);
    EXPECT_EQ(pop.transform().localScale(), (Vec3{2, 3, 4}));
    // A single number is applied to all three axes, here starting from the uneven (2, 3, 4).
    // InBack first swings away from the target, yet the end must still be exact.
    Scale(pop.transform(), 0.5f, 0.2f).Ease(Ease::InBack);
    StepFor(0.2f);
    EXPECT_EQ(pop.transform().localScale(), Vec3{0.5f});
}

}  // namespace
}  // namespace tween_tests
