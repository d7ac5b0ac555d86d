// Sequences: tweens one after another or together, intervals, callbacks, nesting and loops.
#include <gtest/gtest.h>

#include <string>

#include "TweenTest.h"
#include "platform/core/Time.h"

namespace tween_tests {
namespace {

using Sequences = TweenTest;

// The relative move takes its start when its turn comes, not when it is made. It adds 10 in z to
// (10, 0, 0), so 0.3 s, half way through it, gives z = 5, and x stays at 10.
TEST_F(Sequences, AppendedTweenStartsWhereThePreviousEnded)
{
    GameObject& car = Make("car");
    Sequence()
        .Append(Move(car.transform(), Vec3{10, 0, 0}, 0.2f).Ease(Ease::Linear))
        .Append(Move(car.transform(), Vec3{0, 0, 10}, 0.2f).Ease(Ease::Linear).Relative());
    StepFor(0.3f);
    ExpectNear(car.transform().position(), Vec3{10, 0, 5});
    StepFor(0.1f);
    EXPECT_EQ(car.transform().position(), (Vec3{10, 0, 10}));
}

TEST_F(Sequences, CallbackRunsBetweenItsNeighboursAtItsTime)
{
    // The bump tilt: a callback between the first and second rotation sees the first one done.
    GameObject& car = Make("car");
    std::vector<std::string> events;
    float calledAt = -1.f;
    Vec3 anglesAtCallback{0.f};
    Tween tilt = Sequence()
                     .Append(Rotate(car.transform(), Vec3{8, 0, 0}, 0.12f).Ease(Ease::Linear).OnComplete([&] {
                         // Recorded from the first leg's own OnComplete, to show that a tween is
                         // finished before a callback placed at its end time runs.
                         events.push_back("first done");
                     }))
                     .AppendCallback([&] {
                         events.push_back("emoji");
                         calledAt = Time::time();
                         // Read inside the callback, because by the end of the same frame the
                         // second leg has already begun to turn the car.
                         anglesAtCallback = car.transform().eulerAngles();
                     })
                     .Append(Rotate(car.transform(), Vec3{-4, 0, 0}, 0.12f).Ease(Ease::Linear).OnStart([&] {
                         events.push_back("second starts");
                     }))
                     .Append(Rotate(car.transform(), Vec3{0, 0, 0}, 0.12f).Ease(Ease::OutSine).ShortestWay())
                     .OnComplete([&] { events.push_back("done"); });
    // Three legs of 0.12 s; the callback between them takes no time.
    EXPECT_FLOAT_EQ(tilt.Duration(), 0.36f);
    Frames(8, 1.f / 60.f);  // 0.133 s: past the first leg
    EXPECT_EQ(events, (std::vector<std::string>{"first done", "emoji", "second starts"}));
    // The eighth frame carries the tweens from 0.117 to 0.133 s, but the clock reads the time at
    // which that frame began, 7/60.
    EXPECT_NEAR(calledAt, 7.f / 60.f, 1e-5f);  // the frame that crossed 0.12 s
    // The frame ran 0.013 s past the end of the leg, yet the callback sees exactly 8 degrees. The
    // time left over goes to the second leg afterwards.
    EXPECT_NEAR(anglesAtCallback.x, 8.f, 1e-3f);
    // 22 frames in all are 0.367 s, the first whole frame past 0.36 s.
    Frames(14, 1.f / 60.f);
    EXPECT_EQ(events.back(), "done");
    // The angle between the rotations is compared instead of Euler angles, since different triples
    // can stand for the same rotation.
    EXPECT_NEAR(math::Angle(car.transform().rotation(), math::Identity()), 0.f, 1e-3f);
    EXPECT_FALSE(tilt.IsActive());
}

TEST_F(Sequences, JoinInsertAndIntervalPlaceTweensOnTheTimeline)
{
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    GameObject& c = Make("c");
    GameObject& d = Make("d");
    float hint = 0.f;
    // Join starts together with the tween appended before it, while Insert and InsertCallback take
    // a time counted from the start of the sequence. The last Append goes after the latest end so
    // far, 1.5, and its delay moves its start to 1.75 instead of overlapping.
    Sequence()
        .AppendInterval(0.5f)
        .Append(MoveX(a.transform(), 10.f, 1.f).Ease(Ease::Linear))  // 0.5 to 1.5
        .Join(MoveX(b.transform(), 10.f, 0.5f).Ease(Ease::Linear))   // 0.5 to 1.0
        .Insert(0.f, MoveX(c.transform(), 10.f, 0.25f).Ease(Ease::Linear))
        .Append(MoveX(d.transform(), 10.f, 0.5f).Ease(Ease::Linear).Delay(0.25f))  // 1.75 to 2.25
        .InsertCallback(1.f, [&] { hint = a.transform().position().x; });
    StepFor(0.25f);
    EXPECT_EQ(c.transform().position().x, 10.f);
    EXPECT_EQ(a.transform().position().x, 0.f);
    StepFor(0.5f);  // 0.75
    EXPECT_NEAR(a.transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 5.f, 1e-3f);
    StepFor(0.25f);  // 1.0
    // The callback was added last but sits at 1.0, where a is half way through its second, at 5. A
    // callback run in the order of adding would have seen another value.
    EXPECT_NEAR(hint, 5.f, 1e-3f);
    EXPECT_EQ(b.transform().position().x, 10.f);
    StepFor(0.75f);  // 1.75
    EXPECT_EQ(a.transform().position().x, 10.f);
    // The delay of d ends exactly here, so it is still at its start.
    EXPECT_NEAR(d.transform().position().x, 0.f, 1e-3f);
    StepFor(0.25f);  // 2.0
    EXPECT_NEAR(d.transform().position().x, 5.f, 1e-3f);
    StepFor(0.25f);
    EXPECT_EQ(d.transform().position().x, 10.f);
}

TEST_F(Sequences, NestedSequencePlaysAsOneStep)
{
    GameObject& hand = Make("hand");
    std::vector<std::string> events;
    // The handle is kept so that the inner sequence can be asked for its duration after the outer
    // one has taken it.
    Sequence inner = Sequence()
                         .Append(MoveX(hand.transform(), 10.f, 0.5f).Ease(Ease::Linear))
                         .AppendCallback([&] { events.push_back("inner half"); })
                         .Append(MoveX(hand.transform(), 20.f, 0.5f).Ease(Ease::Linear));
    Sequence().AppendCallback([&] { events.push_back("begin"); }).Append(inner).AppendCallback([&] { events.push_back("end"); });
    EXPECT_FLOAT_EQ(inner.Duration(), 1.f);
    // A callback at time 0 waits for the first update. This step also puts the later checks 0.05 s
    // past their marks: 0.55 s for the inner callback at 0.5, and 1.05 s for the end at 1.
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    StepFor(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "inner half"}));
    StepFor(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "inner half", "end"}));
    EXPECT_EQ(hand.transform().position().x, 20.f);
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartWithTheirCallbacks)
{
    GameObject& hand = Make("hand", Vec3{5, 0, 0});
    int sweeps = 0;
    // One round is 0.5 s of waiting and 1 s of moving, 1.5 s together.
    Tween sweep = Sequence()
                      .AppendInterval(0.5f)
                      .Append(Move(hand.transform(), Vec3{20, 0, 0}, 1.f).Ease(Ease::Linear).Relative())
                      .AppendCallback([&] { ++sweeps; })
                      .Loops(-1);
    StepFor(1.f);
    EXPECT_NEAR(hand.transform().position().x, 15.f, 1e-3f);
    // 1.75 s in all. The hand is back at 5 although the second round is still in its interval, so
    // a new round resets the values at once and does not wait for the move to begin.
    StepFor(0.75f);  // 0.25 into the second round: waiting at the start again
    EXPECT_EQ(sweeps, 1);
    EXPECT_NEAR(hand.transform().position().x, 5.f, 1e-3f);
    // 1.4 s into the second round is 0.9 of the sweep: 5 + 0.9 * 20 = 23. The relative move still
    // counts from 5, so its offset does not add up from round to round.
    StepFor(1.15f);  // 2.9 s: near the end of the second sweep
    EXPECT_EQ(sweeps, 1);
    EXPECT_NEAR(hand.transform().position().x, 23.f, 1e-3f);
    // 3.1 s in all: the second round closed at 3.0 s, and the callback at its very end ran before
    // the third began.
    StepFor(0.2f);
    EXPECT_EQ(sweeps, 2);
    EXPECT_NEAR(hand.transform().position().x, 5.f, 1e-3f);
    EXPECT_TRUE(sweep.IsPlaying());
    EXPECT_EQ(sweep.CompletedLoops(), 2);
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards)
{
    GameObject& arrow = Make("arrow");
    std::vector<std::string> events;
    Sequence()
        .Append(MoveX(arrow.transform(), 10.f, 0.5f).Ease(Ease::Linear))
        .AppendCallback([&] { events.push_back("middle"); })
        .Append(MoveX(arrow.transform(), 30.f, 0.5f).Ease(Ease::Linear))
        .Loops(2, LoopType::Yoyo)
        .OnComplete([&] { events.push_back("complete"); });
    // 0.25 s into the way back is 0.75 s on the timeline, half way between 10 and 30.
    StepFor(1.25f);
    EXPECT_NEAR(arrow.transform().position().x, 20.f, 1e-3f);
    // 1.75 s in all is 0.25 s on the timeline, half way through the first move. The backward
    // playhead has crossed the middle at 1.5 s.
    StepFor(0.5f);
    EXPECT_NEAR(arrow.transform().position().x, 5.f, 1e-3f);
    StepFor(0.25f);
    EXPECT_EQ(arrow.transform().position().x, 0.f);
    // The callback runs in both directions, once each way, while OnComplete runs once after the
    // last round.
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "middle", "complete"}));
}

TEST_F(Sequences, OwnEaseBendsTheWholeTimeline)
{
    GameObject& car = Make("car");
    int crossed = 0;
    // The ease set on the sequence bends its playhead, and the tweens inside keep their own ease
    // on top. They are linear here, so the position shows the playhead directly: x is 20 times the
    // eased time.
    Sequence()
        .Append(MoveX(car.transform(), 10.f, 0.5f).Ease(Ease::Linear))
        .AppendCallback([&] { ++crossed; })
        .Append(MoveX(car.transform(), 20.f, 0.5f).Ease(Ease::Linear))
        .Ease(Ease::InQuad);
    StepFor(0.5f);
    EXPECT_NEAR(car.transform().position().x, 5.f, 1e-3f);  // a quarter of the timeline
    // 0.7 squared is 0.49, just short of the middle at 0.5. The next step gives 0.75 squared,
    // 0.5625, and crosses it.
    StepFor(0.2f);
    EXPECT_EQ(crossed, 0);
    StepFor(0.05f);  // the eased playhead passes the middle at 0.707 s
    EXPECT_EQ(crossed, 1);
    StepFor(0.25f);
    EXPECT_EQ(car.transform().position().x, 20.f);
}

TEST_F(Sequences, KillingASequenceKillsWhatItHoldsAndCompletingFinishesIt)
{
    GameObject& car = Make("car");
    std::vector<std::string> events;
    // Only the first tween and the sequence record their kill, which is enough to show the order:
    // what is held goes first, the sequence itself last.
    Tween first = MoveX(car.transform(), 10.f, 0.5f).OnKill([&] { events.push_back("first killed"); });
    Tween second = MoveX(car.transform(), 20.f, 0.5f);
    Tween seq = Sequence().Append(first).Append(second).OnKill([&] { events.push_back("sequence killed"); });
    StepFor(0.25f);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    seq.Kill();
    EXPECT_FALSE(first.IsActive());
    // The second tween had not begun, and it is killed all the same.
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"first killed", "sequence killed"}));

    GameObject& other = Make("other");
    int callbacks = 0;
    Tween whole = Sequence()
                      .Append(MoveX(other.transform(), 10.f, 0.5f))
                      .AppendCallback([&] { ++callbacks; })
                      .Append(MoveX(other.transform(), 20.f, 0.5f));
    Step();
    // The jump to the end does not skip what lies between: the callback at 0.5 s runs, and the
    // second move reaches its end.
    whole.Complete();
    EXPECT_EQ(other.transform().position().x, 20.f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(whole.IsActive());
}

TEST_F(Sequences, PauseAndRestartControlTheWholeTimeline)
{
    GameObject& car = Make("car");
    Tween seq = Sequence()
                    .Append(MoveX(car.transform(), 10.f, 0.5f).Ease(Ease::Linear))
                    .Append(MoveX(car.transform(), 20.f, 0.5f).Ease(Ease::Linear))
                    .AutoKill(false);
    StepFor(0.75f);
    seq.Pause();
    StepFor(1.f);
    EXPECT_NEAR(car.transform().position().x, 15.f, 1e-3f);
    // Restart puts the car back at 0 right away, without waiting for an update, and sets the
    // paused sequence playing again.
    seq.Restart();
    EXPECT_EQ(car.transform().position().x, 0.f);
    StepFor(0.25f);
    EXPECT_NEAR(car.transform().position().x, 5.f, 1e-3f);
}

TEST_F(Sequences, MisuseIsLoggedAndChangesNothing)
{
    GameObject& car = Make("car");
    Tween inside = MoveX(car.transform(), 10.f, 0.5f);
    Sequence seq = Sequence().Append(inside);
    // A tween held by a sequence is driven by it alone, so each of these three calls is refused
    // with its own log line.
    inside.Kill();
    inside.Pause();
    inside.Delay(1.f);
    EXPECT_EQ(log.Count("inside a sequence"), 3);
    EXPECT_TRUE(inside.IsActive());

    Sequence other = Sequence().Append(inside);  // already taken
    EXPECT_EQ(log.Count("already belongs to a sequence"), 1);
    // A default-made handle refers to no tween.
    other.Append(Tween());
    EXPECT_EQ(log.Count("not active"), 1);
    seq.Append(seq);
    EXPECT_EQ(log.Count("cannot hold itself"), 1);

    Tween running = MoveX(car.transform(), -5.f, 0.5f);
    // One step starts both the running tween and seq, which is what the next two refusals depend
    // on: a started tween cannot be appended, and a started sequence takes nothing more.
    Step();
    Sequence().Append(running);
    seq.AppendCallback([] {});
    EXPECT_EQ(log.Count("MoveX tween has already started"), 1);
    EXPECT_EQ(log.Count("the sequence has already started"), 1);
    // Still the one tween of 0.5 s. The refused delay of 1 s, or the sequence appended to itself,
    // would have made it longer.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
}

TEST_F(Sequences, EndlessTweenInsideASequencePlaysOnce)
{
    GameObject& car = Make("car");
    // An endless tween has no end, so nothing could be placed after it and the sequence could not
    // finish. It is cut to one round of 0.5 s, with a log line.
    Tween seq = Sequence().Append(MoveX(car.transform(), 10.f, 0.5f).Loops(-1));
    EXPECT_EQ(log.Count("plays once"), 1);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    StepFor(0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(car.transform().position().x, 10.f);
}

}  // namespace
}  // namespace tween_tests
