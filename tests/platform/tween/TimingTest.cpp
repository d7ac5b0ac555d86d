// When tweens run: default ease, start-value capture, delay, loops, controls, update phases,
// callbacks, ordering and errors in callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "TweenTest.h"
#include "platform/core/Time.h"

namespace tween_tests {
namespace {

// A float driven by a tween, with a record of every callback.
struct Gauge {
    float value = 0.f;
    // Kept in the order of the calls, so that a test can check both how often and in which order
    // callbacks ran.
    std::vector<std::string> events;

    // The callbacks hold a pointer to this gauge, so it has to stay alive and in place for as long
    // as the tween is updated. OnUpdate is left free for the tests to set.
    Tween To(float end, float seconds)
    {
        // The namespace is needed: a plain To would find this member function instead of the
        // library's.
        return tween::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .OnStart([this] { events.push_back("start"); })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

using Timing = TweenTest;

TEST_F(Timing, DefaultEaseIsOutQuadAndIsASetting)
{
    Gauge a;
    a.To(1.f, 1.f);
    StepFor(0.5f);
    EXPECT_NEAR(a.value, 0.75f, 1e-4f);

    // This is shared by every test, so without that reset the change would carry over to the next
    // ones.
    Tween::defaultEase = Ease::Linear;  // the engine's reset puts it back
    Gauge b;
    b.To(1.f, 1.f);
    StepFor(0.5f);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
}

TEST_F(Timing, AdvancesByFrameTimeAndCompletesExactlyAtItsDuration)
{
    Gauge g;
    Tween t = g.To(10.f, 0.3f).Ease(Ease::Linear);
    StepFor(0.25f);
    // 0.25 of 0.3 s is 0.8333 of the way to 10, which is 250/30.
    EXPECT_NEAR(g.value, 250.f / 30.f, 1e-3f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(g.Count("complete"), 0);
    Step();
    EXPECT_EQ(g.value, 10.f);
    // A tween without loops still counts its single round as a step, before it completes.
    EXPECT_EQ(g.events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Timing, ZeroDurationCompletesOnItsFirstUpdate)
{
    Gauge g;
    g.To(4.f, 0.f);
    EXPECT_EQ(g.value, 0.f);  // nothing happens before the first update
    Step();
    EXPECT_EQ(g.value, 4.f);
    EXPECT_EQ(g.Count("complete"), 1);
}

TEST_F(Timing, StartValueIsReadAtTheFirstUpdateNotAtCreation)
{
    GameObject& car = Make("car");
    Move(car.transform(), Vec3{10, 0, 0}, 1.f).Ease(Ease::Linear);
    car.transform().SetPosition(Vec3{0, 0, 20});  // moved after the tween was made, same frame
    StepFor(0.5f);
    // Half way from (0, 0, 20) to (10, 0, 0). A start read at creation would have been the origin
    // and would give (5, 0, 0).
    ExpectNear(car.transform().position(), Vec3{5, 0, 10});
}

TEST_F(Timing, DelayHoldsTheValueAndTheStartUntilItRunsOut)
{
    Gauge g;
    g.To(1.f, 0.5f).Ease(Ease::Linear).Delay(0.3f);
    StepFor(0.25f);
    EXPECT_EQ(g.value, 0.f);
    EXPECT_TRUE(g.events.empty());
    g.value = 0.5f;  // changed during the delay: that is the start
    // Six steps make exactly 0.3 s, so no time is left for moving. The tween starts and reads 0.5
    // as its start, and the value stays there.
    Step();          // the delay runs out with this frame
    EXPECT_EQ(g.events, std::vector<std::string>{"start"});
    EXPECT_EQ(g.value, 0.5f);
    Step();
    // One step is a tenth of the 0.5 s, and a tenth of the way from 0.5 to 1 gives 0.55.
    EXPECT_NEAR(g.value, 0.55f, 1e-4f);
    StepFor(0.45f);
    EXPECT_EQ(g.value, 1.f);
    EXPECT_EQ(g.Count("complete"), 1);
}

TEST_F(Timing, RelativeEndIsAnOffsetFromTheStart)
{
    Gauge g;
    g.value = 3.f;
    g.To(2.f, 0.2f).Relative();
    StepFor(0.2f);
    EXPECT_EQ(g.value, 5.f);
}

TEST_F(Timing, FromShowsTheFromValueAtOnceAndPlaysToThePresentValue)
{
    Gauge g;
    g.value = 8.f;
    // From() swaps the ends: the gauge jumps to 2 before any update and plays back to the 8 it
    // held. Half way is 5.
    g.To(2.f, 0.4f).Ease(Ease::Linear).From();
    EXPECT_EQ(g.value, 2.f);
    StepFor(0.2f);
    EXPECT_NEAR(g.value, 5.f, 1e-4f);
    StepFor(0.2f);
    EXPECT_EQ(g.value, 8.f);

    Gauge h;
    h.value = 1.f;
    // With a value given, From starts there and the present value, 1, becomes the end. The 9
    // passed to To plays no part.
    h.To(9.f, 0.2f).From(0);
    EXPECT_EQ(h.value, 0.f);
    StepFor(0.2f);
    EXPECT_EQ(h.value, 1.f);
}

// Each case plays 1 to 3 in rounds of 0.5 s. The last field is the value after 0.75 s, half way
// through the second round.
struct LoopCase {
    LoopType type;
    int loops;
    float expectedEnd;
    float expectedAtOneAndAHalfRounds;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, FiniteLoopsEndWhereTheirTypeSays)
{
    const LoopCase c = GetParam();
    Gauge g;
    g.value = 1.f;
    Tween t = g.To(3.f, 0.5f).Ease(Ease::Linear).Loops(c.loops, c.type);
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f * c.loops);
    StepFor(0.75f);
    EXPECT_NEAR(g.value, c.expectedAtOneAndAHalfRounds, 1e-4f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // The rest of the time: 0.25 s for two rounds, 0.75 s for three.
    StepFor(0.5f * c.loops - 0.75f);
    EXPECT_EQ(g.value, c.expectedEnd);
    EXPECT_EQ(g.Count("step"), c.loops);
    EXPECT_EQ(g.Count("complete"), 1);
    EXPECT_FALSE(t.IsActive());
}

// Half way through its second round, Restart is again going from 1 to 3, and Yoyo from 3 to 1, so
// both are at 2. An even count of Yoyo rounds ends at the start, an odd one at the end.
// Incremental adds 2 a round: 1, 3, 5, 7, with 4 in the middle of the second.
INSTANTIATE_TEST_SUITE_P(Table, Loops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 3.f, 2.f}, LoopCase{LoopType::Yoyo, 2, 1.f, 2.f},
                                           LoopCase{LoopType::Yoyo, 3, 3.f, 2.f}, LoopCase{LoopType::Incremental, 3, 7.f, 4.f}));

TEST_F(Timing, EndlessLoopsKeepGoingAndCountEveryRound)
{
    Gauge g;
    Tween t = g.To(1.f, 0.5f).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    // 20 whole rounds and 0.25 s more.
    StepFor(10.25f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(g.Count("step"), 20);
    EXPECT_EQ(g.Count("complete"), 0);
    EXPECT_NEAR(g.value, 0.5f, 1e-3f);  // a quarter into an even round: going up again
    // 10.85 s in all is 21 rounds and 0.35 s, so 0.7 of the way down from 1 leaves 0.3.
    StepFor(0.6f);
    EXPECT_NEAR(g.value, 0.3f, 1e-3f);  // an odd round: coming down
    t.Complete();                       // endless tweens have no end to jump to
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(Timing, KillLeavesTheValueWhereItIsUnlessAskedToComplete)
{
    Gauge a;
    Tween ta = a.To(1.f, 1.f).Ease(Ease::Linear);
    StepFor(0.5f);
    ta.Kill();
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_EQ(a.Count("kill"), 1);
    EXPECT_EQ(a.Count("complete"), 0);
    EXPECT_FALSE(ta.IsActive());
    StepFor(1.f);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);

    Gauge b;
    Tween tb = b.To(1.f, 1.f);
    StepFor(0.5f);
    // With true, the tween first goes to its end and reports step and complete, and the kill comes
    // last.
    tb.Kill(true);
    EXPECT_EQ(b.value, 1.f);
    EXPECT_EQ(b.events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

TEST_F(Timing, ControlsOnAnEndedTweenDoNothing)
{
    Gauge g;
    Tween t = g.To(1.f, 0.1f);
    StepFor(0.2f);
    ASSERT_FALSE(t.IsActive());
    // Cleared so that the check for an empty log below covers just the calls on the ended tween.
    // These calls are silent, unlike bad settings on a live one.
    log.Clear();
    t.Kill(true);
    t.Pause();
    t.Play();
    t.Restart();
    t.Complete();
    // The setters still return a handle that can be chained, but nothing is stored, so the late
    // callback does not run.
    t.Ease(Ease::InBack).Delay(1.f).OnComplete([&] { g.events.push_back("late"); });
    StepFor(1.f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(t.Elapsed(), 0.f);
    EXPECT_EQ(g.Count("late"), 0);
    EXPECT_EQ(g.Count("kill"), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(Timing, PauseHoldsValueAndTimeAndPlayResumes)
{
    Gauge g;
    Tween t = g.To(1.f, 1.f).Ease(Ease::Linear);
    StepFor(0.4f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    StepFor(2.f);
    EXPECT_NEAR(g.value, 0.4f, 1e-4f);
    // Elapsed counts played time only: the 2 s of pause are not in it, and 0.6 s remain.
    EXPECT_NEAR(t.Elapsed(), 0.4f, 1e-4f);
    t.Play();
    StepFor(0.6f);
    EXPECT_EQ(g.value, 1.f);
    EXPECT_EQ(g.Count("complete"), 1);
}

TEST_F(Timing, CompleteJumpsToTheEndAndAutoKillFalseKeepsTheTweenForRestart)
{
    Gauge g;
    g.value = 2.f;
    // Without this the tween would be killed on completing, and Restart would have nothing to act
    // on.
    Tween t = g.To(6.f, 1.f).Ease(Ease::Linear).AutoKill(false);
    StepFor(0.25f);
    t.Complete();
    EXPECT_EQ(g.value, 6.f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(g.Count("complete"), 1);

    // It returns to 2, the start read at the first update, and not to 6, where the gauge stands
    // now.
    t.Restart();  // back to the start value first read
    EXPECT_EQ(g.value, 2.f);
    StepFor(0.5f);
    EXPECT_NEAR(g.value, 4.f, 1e-4f);
    StepFor(0.5f);
    EXPECT_EQ(g.Count("complete"), 2);
    // A restart is a fresh run, so OnStart is called again as well as OnComplete.
    EXPECT_EQ(g.Count("start"), 2);
    EXPECT_TRUE(t.IsActive());
    // A tween kept by AutoKill(false) stays active after its end, so it takes an explicit Kill to
    // end it.
    t.Kill();
    EXPECT_EQ(g.Count("kill"), 1);
}

TEST_F(Timing, PhysicsStepTweensAdvanceOncePerStepByTheFixedStep)
{
    int frameUpdates = 0, stepUpdates = 0;
    float frameValue = 0.f, stepValue = 0.f;
    To([&] { return frameValue; }, [&](float v) { frameValue = v; }, 1.f, 10.f).Ease(Ease::Linear).OnUpdate([&] {
        ++frameUpdates;
    });
    Tween stepped = To([&] { return stepValue; }, [&](float v) { stepValue = v; }, 1.f, 10.f)
                        .Ease(Ease::Linear)
                        .UpdateOn(UpdateType::PhysicsStep)
                        .OnUpdate([&] { ++stepUpdates; });
    // The fixed step is 0.02 s: 0.15 s holds seven whole steps, and the remaining 0.01 s is
    // carried over to later frames.
    Frames(3, 0.05f);  // 0.15 s: 7 physics steps (0.14 s) and 3 frames
    EXPECT_EQ(frameUpdates, 3);
    EXPECT_EQ(stepUpdates, 7);
    EXPECT_NEAR(stepped.Elapsed(), 7 * Time::fixedDeltaTime, 1e-5f);
    // 0.14 s of the 10 s give 0.014, while the frame tween has played the full 0.15 s.
    EXPECT_NEAR(stepValue, 0.014f, 1e-5f);
    EXPECT_NEAR(frameValue, 0.015f, 1e-5f);

    stepUpdates = 0;
    // Two frames add 0.02 s, one fixed step's worth, so one update is due whichever of the two
    // frames it falls in.
    Frames(2, 0.01f);  // half a step a frame: one step in two frames
    EXPECT_EQ(stepUpdates, 1);
}

TEST_F(Timing, TweensAdvanceInCreationOrderAndNewOnesWaitForTheNextRun)
{
    std::vector<std::string> order;
    float a = 0, b = 0, c = 0;
    Tween late;
    To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f).OnUpdate([&] {
        order.push_back("a");
        // Made in the middle of a run, and just once thanks to the check. It joins at the next run
        // and comes after b, which was created earlier.
        if (!late.IsActive())
            late = To([&] { return c; }, [&](float v) { c = v; }, 1.f, 1.f).OnUpdate([&] { order.push_back("late"); });
    });
    To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f).OnUpdate([&] { order.push_back("b"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "b", "late"}));
}

TEST_F(Timing, SameFramesGiveTheSameValues)
{
    auto run = [this] {
        // Both runs must begin from the same state, so the reset also drops a tween left
        // unfinished by the run before.
        Engine::Get().Reset();
        std::vector<float> seen;
        float v = 0.f;
        To([&] { return v; }, [&](float x) { v = x; }, 5.f, 0.7f).Ease(Ease::InOutElastic).Loops(3, LoopType::Yoyo).OnUpdate([&] {
            seen.push_back(v);
        });
        // 50 frames are 0.83 s, past the 0.7 s of the first round, so the comparison takes in the
        // turn of the Yoyo as well.
        Frames(50, 1.f / 60.f);
        return seen;
    };
    const auto first = run();
    EXPECT_EQ(first.size(), 50u);
    // Compared exactly, with no tolerance: equal frames must give equal values to the last bit.
    EXPECT_EQ(first, run());
}

TEST_F(Timing, AnErrorInACallbackIsLoggedOnceAndTheTweenGoesOn)
{
    Gauge g;
    int updates = 0;
    g.To(1.f, 0.2f).OnUpdate([&] {
        if (++updates == 2) throw std::runtime_error("flat tyre");
    });
    StepFor(0.2f);
    EXPECT_EQ(log.Count("flat tyre"), 1);
    EXPECT_EQ(log.Count("tween To.OnUpdate"), 1);
    // 0.2 s is four steps. The callback threw at the second and was still called at the third and
    // fourth, so an error does not unhook it.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(g.value, 1.f);
    EXPECT_EQ(g.Count("complete"), 1);
}

TEST_F(Timing, BadSettingsAreLoggedAndReplaced)
{
    Gauge g;
    Tween t = g.To(1.f, -2.f);
    EXPECT_EQ(log.Count("duration -2"), 1);
    // Each bad value is logged by itself and the chain goes on.
    t.Loops(0).Delay(-1.f).Ease(static_cast<Ease>(999));
    EXPECT_EQ(log.Count("loop count 0"), 1);
    EXPECT_EQ(log.Count("negative delay"), 1);
    EXPECT_EQ(log.Count("unknown ease 999"), 1);
    Step();
    // A single step finishes the tween, so the negative duration counts as 0, the negative delay
    // holds nothing back and the loop count of 0 still plays one round.
    EXPECT_EQ(g.value, 1.f);
    EXPECT_EQ(g.Count("complete"), 1);

    // A setting meant for another kind of tween is logged and left out; the tween itself stays
    // alive.
    Tween wrongKind = g.To(2.f, 1.f).LookAtPath();
    EXPECT_EQ(log.Count("tween To.LookAtPath"), 1);
    EXPECT_TRUE(wrongKind.IsActive());
}

TEST_F(Timing, EngineResetDropsEveryTweenSilently)
{
    Gauge g;
    g.To(1.f, 1.f);
    g.To(1.f, 1.f).UpdateOn(UpdateType::PhysicsStep);
    Sequence().Append(g.To(2.f, 1.f));
    Step();
    // One frame tween, one physics tween and the sequence. The tween inside the sequence is not
    // counted on its own.
    EXPECT_EQ(ActiveCount(), 3);
    // The step has already recorded events, so they are cleared to show that the reset itself
    // calls nothing, not even OnKill.
    g.events.clear();
    Engine::Get().Reset();
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_TRUE(g.events.empty());
}

}  // namespace
}  // namespace tween_tests
