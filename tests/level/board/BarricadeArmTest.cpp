// The exit barrier's arm swaps one movement for the other: lifting stops a drop under way, and a
// drop waits while the arm is still lifting.
#include <gtest/gtest.h>

#include "level/BarricadeArmMovement.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineTest.h"

using GamePlay::BarricadeArmMovement;

namespace {

// The timing rests on _time being 0.5 seconds: a run of 0.25 stops halfway through a movement and
// two of them finish it.
class BarricadeArm : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 0.05f;

    void SetUp() override
    {
        EngineTest::SetUp();
        arm = &engine::GameObject::Create("Arm").AddComponent<BarricadeArmMovement>();
    }

    void Run(float seconds) { RunFor(seconds, kStep); }
    // The angle from the rest position has no sign, so 60 here could be a turn either way. The
    // last check compares with Euler(-60, 0, 0) to settle the direction.
    float Lift() const { return engine::math::Angle(arm->transform().localRotation(), engine::math::Identity()); }

    BarricadeArmMovement* arm = nullptr;
};

TEST_F(BarricadeArm, LiftingStopsADropAndADropWaitsForTheLiftToEnd)
{
    ASSERT_EQ(arm->_time, 0.5f);
    arm->OpenBarricade();
    Run(0.25f);
    // This request comes mid-lift and must not start a drop.
    arm->Close_Barricade();
    EXPECT_FALSE(arm->_close.IsActive()) << "the arm is still lifting";
    Run(0.25f);
    EXPECT_NEAR(Lift(), 60.f, 1e-3f);

    arm->Close_Barricade();
    EXPECT_TRUE(arm->_close.IsPlaying());
    Run(0.25f);
    // The wide bounds ask just for a position strictly between raised and lowered, whatever the
    // easing.
    const float halfDown = Lift();
    EXPECT_GT(halfDown, 1.f);
    EXPECT_LT(halfDown, 59.f);
    arm->OpenBarricade();
    EXPECT_FALSE(arm->_close.IsActive()) << "lifting again stops the drop";
    Run(0.5f);
    EXPECT_NEAR(engine::math::Angle(arm->transform().localRotation(), engine::math::Euler(-60, 0, 0)), 0.f, 1e-3f);
}

}  // namespace
