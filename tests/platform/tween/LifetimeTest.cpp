// Tweens bound to objects die with them, silently, and never touch what was freed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TweenTest.h"

namespace tween_tests {
namespace {

// Counts the callbacks of one or more tweens. The callbacks point back at this object, so it must
// stay in place while they can run; a copy is a frozen snapshot that they do not touch.
struct Calls {
    int updates = 0, completes = 0, kills = 0;
    // Returns the tween's handle, so a freshly made tween can be wrapped in one expression and
    // chained further.
    Tween Watch(Tween t)
    {
        return t.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
    }
};

// A component whose field a tween drives through lambdas that capture the component itself.
class Gauge : public Component {
public:
    float fill = 1.f;
};

struct KindCase {
    const char* name;
    std::function<Tween(GameObject&)> make;
};

// One entry for each way a tween can be tied to an object. Every tween lasts 2 s in all or loops
// endlessly, so it is still under way when the test destroys its target.
const KindCase kKinds[] = {
    {"Move",
     [](GameObject& go) {
         return Move(go.transform(), Vec3{50, 0, 0}, 2.f);
     }},
    {"LocalMoveZ", [](GameObject& go) { return LocalMoveZ(go.transform(), 50.f, 2.f); }},
    {"Rotate",
     [](GameObject& go) {
         return Rotate(go.transform(), Vec3{0, 180, 0}, 2.f);
     }},
    {"RotateQuaternion", [](GameObject& go) { return RotateQuaternion(go.transform(), math::Euler(0, 90, 0), 2.f); }},
    {"Scale", [](GameObject& go) { return Scale(go.transform(), 4.f, 2.f).Loops(-1, LoopType::Yoyo); }},
    {"Path",
     [](GameObject& go) {
         return Path(go.transform(), {Vec3{10, 0, 0}, Vec3{10, 0, 10}}, 2.f, PathType::CatmullRom).LookAtPath();
     }},
    {"LinkedValue",
     [](GameObject& go) {
         // The lambdas hold a bare reference and say nothing about whose data they use. Link is
         // what ties the tween to the component.
         Gauge& g = go.AddComponent<Gauge>();
         return To([&g] { return g.fill; }, [&g](float v) { g.fill = v; }, 0.f, 2.f).Link(g);
     }},
    {"Sequence",
     [](GameObject& go) {
         // The sequence has no link of its own and is tied to the object only through the moves
         // inside it.
         Tween s = Sequence().Append(MoveX(go.transform(), 5.f, 1.f)).Append(MoveX(go.transform(), 0.f, 1.f));
         return s;
     }},
};

enum class Destruction { EndOfFrame, AtOnce, FromItsOwnUpdate };

class TargetDies : public TweenTest, public ::testing::WithParamInterface<std::tuple<int, Destruction>> {};

TEST_P(TargetDies, TweenStopsWithoutCallbacks)
{
    // The first value is an index into kKinds, the second says how the object goes.
    const auto [kind, how] = GetParam();
    GameObject& go = Make("target");
    Calls calls;
    Tween t = calls.Watch(kKinds[kind].make(go));
    Step(3);
    // Guards the checks below: a tween that had already finished would pass them without showing
    // anything.
    ASSERT_TRUE(t.IsPlaying());
    // Destroy leaves the object alive until the frame ends, while DestroyImmediate frees it before
    // the next step. In the third case it vanishes in the middle of the tween's own update.
    if (how == Destruction::EndOfFrame) Destroy(&go);
    if (how == Destruction::AtOnce) DestroyImmediate(&go);
    if (how == Destruction::FromItsOwnUpdate) t.OnUpdate([&go] { DestroyImmediate(&go); });
    Step();  // the frame in which the object goes
    // Taken after the frame of the destruction, since an update may still run within it. From here
    // on the counter must not move.
    const Calls seen = calls;
    Step(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls.updates, seen.updates);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(calls.kills, 0);
    EXPECT_EQ(ActiveCount(), 0);
    t.Kill(true);  // a stale handle does nothing
    t.Restart();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Destruction>>& test)
{
    // Indexed by the enumerator's value, so the order has to match Destruction. Kind 0 with AtOnce
    // gives "MoveAtOnce".
    static const char* const kHow[] = {"EndOfFrame", "AtOnce", "FromItsOwnUpdate"};
    return std::string(kKinds[std::get<0>(test.param)].name) + kHow[static_cast<int>(std::get<1>(test.param))];
}

// Range leaves out its upper end, so the index runs over all entries of kKinds: 8 kinds by 3 ways
// make 24 tests.
INSTANTIATE_TEST_SUITE_P(Table, TargetDies,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kKinds))),
                                            ::testing::Values(Destruction::EndOfFrame, Destruction::AtOnce,
                                                              Destruction::FromItsOwnUpdate)),
                         CaseName);

using Lifetime = TweenTest;

TEST_F(Lifetime, DestroyedComponentStopsATweenLinkedToIt)
{
    GameObject& slider = Make("slider");
    Gauge& gauge = slider.AddComponent<Gauge>();
    Gauge* raw = &gauge;
    Tween drain = To([raw] { return raw->fill; }, [raw](float v) { raw->fill = v; }, 0.f, 1.f).Link(gauge);
    Step(2);
    // The slider object itself stays alive, so the link must follow the component and not just its
    // object.
    DestroyImmediate(&gauge);
    Step(30);  // the lambdas would read freed memory if they ran
    EXPECT_FALSE(drain.IsActive());
    // The old pointer is only compared here, never followed.
    EXPECT_NE(slider.GetComponent<Gauge>(), raw);
}

TEST_F(Lifetime, SequenceDiesWithAnyObjectItsTweensAreBoundTo)
{
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    int callbacks = 0;
    bool ended = false;
    Tween both = Sequence()
                     .Append(MoveX(a.transform(), 10.f, 0.5f))
                     .AppendCallback([&] { ++callbacks; })
                     .Append(MoveX(b.transform(), 10.f, 0.5f))
                     .OnComplete([&] { ended = true; })
                     .OnKill([&] { ended = true; });
    // Stops halfway through the first move of 0.5 s, so neither the callback nor the second move
    // has been reached.
    StepFor(0.25f);
    DestroyImmediate(&a);
    StepFor(1.f);
    EXPECT_FALSE(both.IsActive());
    EXPECT_EQ(callbacks, 0);
    // b is still alive, yet its move never starts, because losing one bound object ends the whole
    // sequence.
    EXPECT_EQ(b.transform().position().x, 0.f);
    EXPECT_FALSE(ended);
}

TEST_F(Lifetime, ObjectDestroyedByASequenceCallbackIsSkippedThenTheSequenceDies)
{
    GameObject& car = Make("car");
    GameObject& emoji = Make("emoji");
    int after = 0;
    // The car's move ends at 0.1 s and the callback then frees the emoji just before its scaling
    // would begin. The sequence has to notice this within the same step, and the last callback
    // must not run.
    Tween s = Sequence()
                  .Append(MoveX(car.transform(), 10.f, 0.1f))
                  .AppendCallback([&] { DestroyImmediate(&emoji); })
                  .Append(Scale(emoji.transform(), 3.f, 0.1f))  // reached in the same step: skipped
                  .AppendCallback([&] { ++after; });
    StepFor(0.2f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(after, 0);
    // What was finished before the sequence died is kept and not rolled back.
    EXPECT_EQ(car.transform().position().x, 10.f);
}

TEST_F(Lifetime, SequenceLinkedToAnObjectDiesWithIt)
{
    GameObject& host = Make("host");
    GameObject& hand = Make("hand");
    int callbacks = 0;
    Tween inside = MoveX(hand.transform(), 10.f, 0.5f).Ease(Ease::Linear);
    // Nothing inside the sequence belongs to the host, and endless loops mean it would not stop by
    // itself. Only the link can end it.
    Tween sweep = Sequence().Append(inside).AppendCallback([&] { ++callbacks; }).Loops(-1).Link(host);
    StepFor(0.25f);
    DestroyImmediate(&host);
    StepFor(1.f);
    EXPECT_FALSE(sweep.IsActive());
    EXPECT_FALSE(inside.IsActive());
    EXPECT_EQ(callbacks, 0);
    // With linear easing, 0.25 s of a 0.5 s move to 10 gives 5.
    EXPECT_NEAR(hand.transform().position().x, 5.f, 1e-3f);  // left where it was
}

TEST_F(Lifetime, KillAllOfATargetSparesOtherObjects)
{
    GameObject& car = Make("car");
    GameObject& other = Make("other");
    Calls carCalls;
    carCalls.Watch(Move(car.transform(), Vec3{10, 0, 0}, 1.f));
    carCalls.Watch(Rotate(car.transform(), Vec3{0, 90, 0}, 1.f));
    // The sequence mainly moves the other object, but the joined scaling ties it to the car as
    // well.
    Sequence().Append(MoveX(other.transform(), 3.f, 1.f)).Join(Scale(car.transform(), 2.f, 1.f));
    Tween kept = Move(other.transform(), Vec3{0, 0, 10}, 1.f);
    Step(2);
    // The three are the move, the rotation and the whole sequence, which counts as one. The
    // sequence is not watched, so only two kill callbacks are recorded.
    EXPECT_EQ(KillAll(car), 3);
    EXPECT_EQ(carCalls.kills, 2);
    EXPECT_EQ(carCalls.completes, 0);
    EXPECT_TRUE(kept.IsPlaying());
    EXPECT_EQ(ActiveCount(), 1);

    Calls again;
    again.Watch(Move(car.transform(), Vec3{-10, 0, 0}, 1.f));
    Step();
    // Passing true completes each tween before killing it, so the car jumps to its end position
    // and both callbacks fire. The transform serves as a target as well as its object.
    EXPECT_EQ(KillAll(car.transform(), true), 1);
    EXPECT_EQ(car.transform().position(), (Vec3{-10, 0, 0}));
    EXPECT_EQ(again.completes, 1);
    EXPECT_EQ(again.kills, 1);
    // Without a target it reaches every tween; the only one left is kept.
    EXPECT_EQ(KillAll(), 1);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(Lifetime, TweenMayKillItselfOrItsSequenceFromItsOwnCallbacks)
{
    GameObject& car = Make("car");
    Calls calls;
    // Declared first because the callback captures it by reference. It has to be assigned before a
    // step can run the callback.
    Tween self;
    self = calls.Watch(MoveX(car.transform(), 10.f, 1.f)).OnUpdate([&] { self.Kill(true); });
    Step();
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(calls.completes, 1);
    EXPECT_EQ(calls.kills, 1);
    EXPECT_EQ(car.transform().position().x, 10.f);

    Tween seq;
    int after = 0;
    // Both callbacks are due at the very start. The first kills the sequence, so the second
    // callback and the move back to 0 must not follow, and the car stays at 10.
    seq =
        Sequence().AppendCallback([&] { seq.Kill(); }).AppendCallback([&] { ++after; }).Append(MoveX(car.transform(), 0.f, 1.f));
    Step(3);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(car.transform().position().x, 10.f);
}

}  // namespace
}  // namespace tween_tests

namespace tween_tests {
namespace {

// A routine that awaits its tweens, the way the exit drive does.
class Driver : public Component {
public:
    std::vector<std::string> steps;
    // Kept as a member so a test can kill the tween from outside while the routine is waiting on
    // it.
    Tween current;
    void Start() override { StartCoroutine(Drive()); }
    Routine Drive()
    {
        co_await Move(transform(), Vec3{10, 0, 0}, 0.2f).Link(gameObject());
        steps.push_back("arrived at " + std::to_string(static_cast<int>(transform().position().x)));
        current = Move(transform(), Vec3{20, 0, 0}, 1.f).Link(gameObject());
        co_await current;
        steps.push_back("second ended");
    }
};

using AwaitedTween = TweenTest;

TEST_F(AwaitedTween, ARoutineGoesOnWhenItsTweenHasEndedOrWasKilled)
{
    GameObject& car = Make("car");
    auto& driver = car.AddComponent<Driver>();
    // The first move takes 0.2 s, so 0.15 s is too short, and the 0.1 s that follows carries the
    // time past its end.
    StepFor(0.15f);
    EXPECT_TRUE(driver.steps.empty()) << "still driving";
    StepFor(0.1f);
    ASSERT_EQ(driver.steps.size(), 1u);
    EXPECT_EQ(driver.steps[0], "arrived at 10") << "resumes with the tween's end value shown";
    Step();
    // The second move lasts 1 s and has barely begun, so only the kill can end the wait this soon.
    // The final position below 20 confirms that it did not complete.
    driver.current.Kill();
    Step(2);
    ASSERT_EQ(driver.steps.size(), 2u) << "a killed tween ends the wait too";
    EXPECT_LT(car.transform().position().x, 20.f);
}

TEST_F(AwaitedTween, AnEndedTweenIsNoWaitAndADestroyedTargetEndsTheWait)
{
    GameObject& car = Make("car");
    Tween done = Move(car.transform(), Vec3{1, 0, 0}, 0.1f);
    StepFor(0.2f);
    bool resumed = false;
    auto& owner = Make("owner").AddComponent<Driver>();
    // Disabled before any frame has run, so Start is not called. The component can still own the
    // routines started on it by hand.
    owner.SetEnabled(false);  // no drive of its own
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies its
    // parameters but not the lambda's captures, which would vanish with the temporary lambda. The
    // flag is a reference and must outlive the routine.
    owner.StartCoroutine([](Tween t, bool& flag) -> Routine {
        co_await t;
        flag = true;
    }(done, resumed));
    // No step lies between starting the routine and this check, so the whole body has to run
    // inside StartCoroutine.
    EXPECT_TRUE(resumed) << "awaiting an ended tween goes straight on";

    GameObject& other = Make("other");
    bool freed = false;
    // Ten seconds is far longer than the steps that follow, so only the loss of the target can end
    // this wait.
    Tween bound = Move(other.transform(), Vec3{5, 0, 0}, 10.f).Link(other);
    owner.StartCoroutine([](Tween t, bool& flag) -> Routine {
        co_await t;
        flag = true;
    }(bound, freed));
    DestroyImmediate(&other);
    // The routine's owner is still alive, so the routine must go on when the tween dies and not
    // wait forever. It does so although the tween's own end callbacks stay silent in such a case.
    Step(2);
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace tween_tests
