// Routines and named timers: when they resume, how they end, and what an error does to them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The coroutines are members so that each can write to marks, which a test reads after advancing
// the clock. A mark is either the time of a resume or a plain number that shows the order of
// steps.
class Host : public Component {
public:
    std::vector<float> marks;
    bool flag = false;
    // Raised inside the condition before the flag is returned, so the test that succeeds is
    // counted along with those that fail.
    int conditionTests = 0;

    Routine WaitThenMark(float seconds)
    {
        co_await WaitForSeconds(seconds);
        marks.push_back(Time::time());
    }
    Routine UntilFlag()
    {
        // The condition holds a pointer to this component, so the wait must not outlive the
        // component.
        co_await WaitUntil([this] {
            ++conditionTests;
            return flag;
        });
        marks.push_back(Time::time());
    }
    Routine Inner()
    {
        co_await WaitForSeconds(0.1f);
        marks.push_back(1);
    }
    Routine Outer()
    {
        marks.push_back(0);
        // Outer stays suspended until Inner has run to its end, which puts Inner's mark of 1
        // between 0 and 2.
        co_await Inner();
        marks.push_back(2);
    }
    Routine FailingInner()
    {
        // Suspending first moves the throw into a later frame, so the error surfaces from a resume
        // and not from the StartCoroutine call.
        co_await NextFrame();
        throw std::runtime_error("flat tyre");
    }
    Routine OuterOfFailing()
    {
        co_await FailingInner();
        marks.push_back(99);  // never reached
    }
};

using RoutineTest = testing_support::EngineTest;

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameAtOrPastItsTime)
{
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.WaitThenMark(0.1f));
    // With steps of 0.02 s the wait of 0.1 s is due on the fifth. The mark is absolute time, so
    // the clock has to read 0 when the routine starts. A resume one frame late would give 0.12 and
    // miss the tolerance of 1e-4.
    RunFor(0.5f, 0.02f);
    ASSERT_EQ(host.marks.size(), 1u);
    EXPECT_NEAR(host.marks[0], 0.1f, 1e-4f);
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrameFromTheNextFrame)
{
    auto& host = GameObject::Create("h").AddComponent<Host>();
    // The flag is already true, so only the rule that testing begins in the next frame can hold
    // the routine back.
    host.flag = true;
    host.StartCoroutine(host.UntilFlag());
    EXPECT_EQ(host.conditionTests, 0) << "not tested in the frame it was started";
    Frames(1);
    EXPECT_EQ(host.conditionTests, 1);
    EXPECT_EQ(host.marks.size(), 1u);

    host.flag = false;
    host.marks.clear();
    host.conditionTests = 0;
    host.StartCoroutine(host.UntilFlag());
    // Five frames with a false flag give five tests and no mark. The sixth frame, with the flag
    // set, lets the routine finish.
    Frames(5);
    EXPECT_EQ(host.conditionTests, 5);
    host.flag = true;
    Frames(1);
    EXPECT_EQ(host.marks.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutinesRunInPlace)
{
    auto& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine(host.Outer());
    // The mark of 0 is there before any frame has run, because StartCoroutine executes the body up
    // to its first suspension.
    EXPECT_EQ(host.marks, (std::vector<float>{0}));
    RunFor(0.2f);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(host.marks, (std::vector<float>{0, 1, 2}));
}

TEST_F(RoutineTest, AnErrorInANestedRoutineEndsTheRoutineWithOneLogLine)
{
    auto& host = GameObject::Create("h").AddComponent<Host>();
    auto handle = host.StartCoroutine(host.OuterOfFailing());
    // The first frame resumes the inner routine, which throws. The other two give the outer
    // routine time to reach its mark of 99 if the error had not ended it.
    Frames(3);
    EXPECT_TRUE(host.marks.empty());
    EXPECT_FALSE(Engine::Get().routines().IsRunning(handle));
    // The error passes through two routines, yet it must be logged once and not once for each
    // level.
    EXPECT_EQ(log.Count("flat tyre"), 1);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrWhenStopped)
{
    auto& go = GameObject::Create("h");
    auto& host = go.AddComponent<Host>();
    // Both routines come from the same method with the same wait, so only their handles tell them
    // apart. Stopping a must leave b running.
    auto a = host.StartCoroutine(host.WaitThenMark(0.1f));
    auto b = host.StartCoroutine(host.WaitThenMark(0.1f));
    host.StopCoroutine(a);
    EXPECT_FALSE(Engine::Get().routines().IsRunning(a));
    EXPECT_TRUE(Engine::Get().routines().IsRunning(b));
    // Only the component is destroyed here and its object stays, so b has to end with the
    // component itself.
    DestroyImmediate(&host);
    EXPECT_FALSE(Engine::Get().routines().IsRunning(b));
    // Runs well past the wait of 0.1 s, so a routine that was still queued would have come due.
    // The marks died with the host, which leaves the routine count as the evidence.
    RunFor(0.3f);
    EXPECT_EQ(Engine::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject)
{
    class Suicidal : public Component {
    public:
        Routine Run()
        {
            co_await NextFrame();
            // The body is still executing while its owner goes away, so no member may be touched
            // after this line.
            DestroyImmediate(&gameObject());
            co_await NextFrame();  // the routine has been stopped; it never gets here
            ADD_FAILURE() << "resumed after its owner was destroyed";
        }
    };
    auto& s = GameObject::Create("s").AddComponent<Suicidal>();
    s.StartCoroutine(s.Run());
    // The first frame reaches the destruction. The remaining three give a wrongly kept routine the
    // chance to resume and report the failure.
    Frames(4);
    EXPECT_EQ(Engine::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeAndRepeatingCallsAreAddressedByName)
{
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int once = 0, repeated = 0;
    // Expose ties a name to a callable, and the timers below refer to that name only. The
    // callables write to locals of this test by reference.
    host.Expose("Once", [&] { ++once; });
    host.Expose("Check_All_Car_Passed", [&] { ++repeated; });
    host.Invoke("Once", 0.5f);
    host.InvokeRepeating("Check_All_Car_Passed", 0.f, 0.3f);
    EXPECT_TRUE(host.IsInvoking("Check_All_Car_Passed"));
    RunFor(1.f, 0.02f);  // calls at 0, 0.3, 0.6, 0.9
    EXPECT_EQ(once, 1);
    // The next repeat would be due at 1.2 s, outside the second that was run.
    EXPECT_EQ(repeated, 4);
    host.CancelInvoke("Check_All_Car_Passed");
    EXPECT_FALSE(host.IsInvoking("Check_All_Car_Passed"));
    // Without the cancel, the calls at 1.2, 1.5 and 1.8 s would raise the count to 7.
    RunFor(1.f, 0.02f);
    EXPECT_EQ(repeated, 4);

    host.InvokeRepeating("Check_All_Car_Passed", 0.f, 0.3f);
    RunFor(0.1f);
    DestroyImmediate(&host.gameObject());
    EXPECT_EQ(Engine::Get().timers().Count(), 0u) << "a repeating call ends with its component";
}

TEST_F(RoutineTest, AFailingTimedCallIsLoggedAndKeepsRepeating)
{
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int calls = 0;
    host.Expose("Tick", [&] {
        ++calls;
        throw std::runtime_error("sensor");
    });
    host.InvokeRepeating("Tick", 0.f, 0.1f);
    // Calls fall at 0, 0.1, 0.2 and 0.3 s, and the one at 0.4 s lies beyond the run. Four calls
    // and four log lines show that a throw neither cancels the repeat nor goes unlogged.
    RunFor(0.35f, 0.02f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(log.Count("sensor"), 4);

    host.Invoke("Unknown", 0.f);
    // No frame runs after Invoke, so a name that was not exposed has to be reported by the call
    // itself.
    EXPECT_TRUE(log.Contains("Unknown"));
}

}  // namespace
