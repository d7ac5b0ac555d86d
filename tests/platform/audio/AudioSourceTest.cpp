// Audio sources on the game clock, with no sound card: how long they play, delays, loops,
// stops and pauses, and what happens to them when their object goes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Clips at 8 kHz, so every length used here is a whole number of samples.
ClipPtr Clip(double seconds)
{
    // Rounds because a product such as 0.51 * 8000 may come out just under 4080, and truncation
    // would then make the clip a sample short.
    return AudioClip::FromSamples("clip", std::vector<float>(static_cast<std::size_t>(std::lround(seconds * 8000)), 0.1f), 8000);
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Sources then depend on game time alone, and the tests behave the same on a machine with
        // or without sound.
        Audio::Open(AudioBackend::Silent);
        Frames(1);  // the first frame's time is zero; from here on a frame is a frame of game time
    }

    AudioSource& Source(double seconds, bool loop = false)
    {
        auto& source = GameObject::Create("sound").AddComponent<AudioSource>();
        source.SetClip(Clip(seconds));
        source.SetLoop(loop);
        return source;
    }

    // Frames run until the source stops, at most `limit`.
    int FramesUntilStopped(const AudioSource& source, float frame, int limit = 100000)
    {
        // The playing state is checked before each frame, so a source already stopped gives 0.
        // Reaching the limit means that it never stopped.
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            Engine::Get().Frame(frame);
            ++frames;
        }
        return frames;
    }
};

// ---------------------------------------------------------------- how long a one-shot plays

struct Timing {
    // Clip and delay are in seconds, as is the length of a frame.
    double clip;
    double delay;
    float frame;
    int frames;  // until isPlaying turns false: the first frame at or past delay + clip
};

// GoogleTest finds this by argument lookup and uses it in failure messages; without it a struct
// like this is shown as raw bytes.
void PrintTo(const Timing& c, std::ostream* os)
{
    *os << c.clip << " s clip, " << c.delay << " s delay, " << c.frame << " s frames";
}

class OneShotTiming : public AudioSourceTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(OneShotTiming, PlaysForItsDelayAndLengthOfGameTime)
{
    const Timing c = GetParam();
    // Starting at a later time catches an end computed from zero instead of from the moment of
    // playing.
    Frames(7, c.frame);  // not at time zero
    auto& source = Source(c.clip);
    // Cases without a delay go through Play, so both ways of starting are covered.
    if (c.delay > 0) source.PlayDelayed(static_cast<float>(c.delay));
    else source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesUntilStopped(source, c.frame), c.frames);
    // A source that has run out reports position zero, not the length of its clip.
    EXPECT_EQ(source.time(), 0.f);
}

// The frame count is (clip + delay) / frame, rounded up: 0.75 s at 1/60 s is 45, and 0.51 s is
// 30.6 frames and so 31. A clip shorter than a frame still takes 1, and so does an empty clip,
// which counts as playing until the next frame.
INSTANTIATE_TEST_SUITE_P(Clips, OneShotTiming,
                         ::testing::Values(Timing{0.5, 0, 1.f / 60, 30}, Timing{0.5, 0.25, 1.f / 60, 45},
                                           Timing{0.51, 0, 1.f / 60, 31}, Timing{0.3, 0, 1.f / 30, 9},
                                           Timing{1.0, 0.1, 0.02f, 55}, Timing{0.05, 0, 0.1f, 1}, Timing{0.5, 0.5, 0.25f, 4},
                                           Timing{0.0, 0, 1.f / 60, 1}),
                         [](const ::testing::TestParamInfo<Timing>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // seconds become whole milliseconds: a frame of 1/60 s is written as
                             // 17.
                             const auto ms = [](double seconds) { return std::to_string(std::lround(seconds * 1000)); };
                             return "clip" + ms(param.param.clip) + "ms_delay" + ms(param.param.delay) + "ms_frame" +
                                    ms(param.param.frame) + "ms";
                         });

// A component that plays in Update and watches in Update, as a sound manager does.
class Player : public Component {
public:
    // Must be set before the first Update, which plays it without a check.
    AudioSource* source = nullptr;
    // Negative means not yet happened. Game time is never below zero, so a start at time zero
    // still counts as started.
    double startedAt = -1;
    double stoppedAt = -1;
    void Update() override
    {
        if (startedAt < 0) {
            source->Play();
            startedAt = Time::time();
        } else if (stoppedAt < 0 && !source->isPlaying()) {
            stoppedAt = Time::time();
        }
    }
};

TEST_F(AudioSourceTest, UpdateSeesTheEndInTheFrameOfIt)
{
    Frames(3);
    auto& source = Source(0.5);
    auto& player = source.gameObject().AddComponent<Player>();
    player.source = &source;
    // Twice the clip's length, which leaves plenty of frames for the end to be seen.
    RunFor(1.f);
    ASSERT_GE(player.stoppedAt, 0);
    // Update must see the stop in the very frame that reaches the end. Seeing it one frame late
    // would give about 0.517.
    EXPECT_NEAR(player.stoppedAt - player.startedAt, 0.5, 1e-5);
}

TEST_F(AudioSourceTest, TimeFollowsTheGameClock)
{
    auto& source = Source(1.0);
    source.Play();
    Frames(30);
    EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
    EXPECT_TRUE(source.isSounding());
}

// ---------------------------------------------------------------- delays

TEST_F(AudioSourceTest, DelayedStartCountsDownThenSounds)
{
    auto& source = Source(0.5);
    source.PlayDelayed(0.25f);
    // 14 frames are 0.2333 s of the 0.25 s delay, so one frame remains. The position stays at zero
    // until the delay is over.
    Frames(14);
    EXPECT_TRUE(source.isPlaying()) << "the delay counts as playing";
    EXPECT_FALSE(source.isSounding());
    EXPECT_EQ(source.time(), 0.f);
    EXPECT_NEAR(source.delayRemaining(), 0.25f - 14.f / 60, 1e-5f);
    // The fifteenth frame reaches 0.25 s exactly, so the sound starts here at position zero and
    // moves on with the next frame.
    Frames(1);
    EXPECT_TRUE(source.isSounding());
    EXPECT_NEAR(source.time(), 0.f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(source.time(), 1.f / 60, 1e-5f);
}

TEST_F(AudioSourceTest, NoDelayMeansAtOnce)
{
    // Zero, negative and NaN delays all start the sound within the call. NaN needs care because
    // every ordered comparison with it is false.
    for (float delay : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        auto& source = Source(0.5);
        source.PlayDelayed(delay);
        EXPECT_TRUE(source.isSounding()) << delay;
    }
}

TEST_F(AudioSourceTest, StopDuringTheDelayMeansItNeverStarts)
{
    auto& source = Source(0.5);
    source.PlayDelayed(0.2f);
    Frames(3);
    source.Stop();
    // Runs well past the 0.2 s at which the cancelled start would have come.
    RunFor(0.5f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isSounding());
}

// ---------------------------------------------------------------- loops, stops, restarts

TEST_F(AudioSourceTest, LoopPlaysUntilStopped)
{
    auto& source = Source(0.5, true);
    source.Play();
    Frames(132);  // 2.2 s
    EXPECT_TRUE(source.isPlaying());
    // 2.2 s is four passes of 0.5 s and 0.2 s into the fifth; the position wraps and does not keep
    // adding up.
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    Frames(60);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning)
{
    auto& source = Source(0.5);
    source.Play();
    Frames(18);
    source.Play();
    EXPECT_EQ(source.time(), 0.f);
    // The full 30 frames again. Carrying on from the 18 already played would leave only 12.
    EXPECT_EQ(FramesUntilStopped(source, kFrame), 30);
}

TEST_F(AudioSourceTest, ADifferentClipStopsTheSource)
{
    auto& source = Source(0.5);
    source.Play();
    source.SetClip(source.clip());
    EXPECT_TRUE(source.isPlaying()) << "the same clip changes nothing";
    // The new clip has the same length and sound as the old one. It is a different object, and
    // that alone stops the source.
    source.SetClip(Clip(0.5));
    EXPECT_FALSE(source.isPlaying());
}

// ---------------------------------------------------------------- pause

TEST_F(AudioSourceTest, PauseFreezesPlayback)
{
    auto& source = Source(0.5);
    source.Play();
    Frames(12);
    source.Pause();
    // A paused source is neither playing nor stopped, so code that waits for isPlaying to turn
    // false will also go on at a pause.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    Frames(60);
    EXPECT_NEAR(source.time(), 0.2f, 1e-5f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // 12 of the 30 frames were played before the pause, and the 60 paused ones do not count.
    EXPECT_EQ(FramesUntilStopped(source, kFrame), 18);
}

TEST_F(AudioSourceTest, PauseFreezesTheDelayToo)
{
    auto& source = Source(0.5);
    source.PlayDelayed(0.2f);
    Frames(6);
    source.Pause();
    Frames(60);
    source.UnPause();
    EXPECT_NEAR(source.delayRemaining(), 0.1f, 1e-5f);
    // 0.1 s of delay is left and the 0.5 s clip follows: 0.6 s, or 36 frames.
    EXPECT_EQ(FramesUntilStopped(source, kFrame), 36);
}

TEST_F(AudioSourceTest, PauseOfAStoppedSourceDoesNothing)
{
    auto& source = Source(0.5);
    // Had this pause been remembered, the source would be held back as soon as it is played.
    source.Pause();
    EXPECT_FALSE(source.isPaused());
    source.Play();
    source.Pause();
    source.Stop();
    EXPECT_FALSE(source.isPaused());
    // Stop has cleared the pause, so there is nothing for UnPause to bring back.
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
}

// ---------------------------------------------------------------- settings and bad input

TEST_F(AudioSourceTest, VolumeIsClamped)
{
    auto& source = Source(0.5);
    const std::vector<std::pair<float, float>> cases{{-1.f, 0.f}, {0.5f, 0.5f}, {3.f, 1.f}};
    for (auto [set, want] : cases) {
        source.SetVolume(set);
        EXPECT_EQ(source.volume(), want) << set;
    }
    // Clamping by comparison does not catch NaN, so it needs its own handling: one line in the log
    // and a volume of 1.
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.volume(), 1.f);
    EXPECT_EQ(log.Count("volume must be a number"), 1);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrOnADisabledSourceLogsAndStaysStopped)
{
    auto& noClip = GameObject::Create("empty").AddComponent<AudioSource>();
    noClip.Play();
    EXPECT_FALSE(noClip.isPlaying());
    EXPECT_EQ(log.Count("\"empty\": Play without a clip"), 1);

    auto& disabled = Source(0.5);
    disabled.SetEnabled(false);
    disabled.Play();
    EXPECT_FALSE(disabled.isPlaying());

    auto& inactive = Source(0.5);
    inactive.gameObject().SetActive(false);
    // The component itself is enabled here; its inactive object is enough for a refusal, and a
    // delayed start is refused just like a direct one.
    inactive.PlayDelayed(0.1f);
    EXPECT_FALSE(inactive.isPlaying());
    // One line for the disabled component and one for the inactive object.
    EXPECT_EQ(log.Count("cannot play a disabled source"), 2);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStops)
{
    auto& a = Source(0.5, true);
    auto& b = Source(0.5, true);
    a.Play();
    b.Play();
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    // Gives a possible resume in a later frame the chance to show itself before the check.
    Frames(2);
    EXPECT_FALSE(a.isPlaying()) << "no resume on enable";
    EXPECT_FALSE(b.isPlaying());
}

// ---------------------------------------------------------------- the source's object goes

TEST_F(AudioSourceTest, DestroyedSourcesStopAndAreForgotten)
{
    auto& later = Source(0.5, true);
    auto& now = Source(0.5, true);
    // Made under the first object, so destroying that parent must also end a child that is still
    // waiting out its delay.
    auto& child = GameObject::Create("child", &later.gameObject().transform()).AddComponent<AudioSource>();
    child.SetClip(Clip(0.5));
    later.Play();
    now.Play();
    child.PlayDelayed(0.1f);
    // These turn false when their component is gone. The plain references above must not be used
    // after the destruction below.
    const Ref<AudioSource> refs[] = {&later, &now, &child};
    // A source waiting for its delay is tracked just like one that sounds.
    EXPECT_EQ(AudioPlayback::trackedCount(), 3);

    Destroy(&later.gameObject());
    DestroyImmediate(&now.gameObject());
    Frames(2);
    for (const auto& ref : refs) EXPECT_FALSE(ref);
    EXPECT_EQ(AudioPlayback::trackedCount(), 0);
    // Runs past the end of the child's delay and clip, when a forgotten entry would try to start
    // or stop a destroyed source.
    Frames(30);
}

TEST_F(AudioSourceTest, EngineResetForgetsEverySource)
{
    Source(0.5, true).Play();
    Source(0.5).PlayDelayed(0.3f);
    Engine::Get().Reset();
    // Checked before any frame has run, so the reset itself has to empty the list.
    EXPECT_EQ(AudioPlayback::trackedCount(), 0);
    // The clock starts again with the engine's.
    auto& source = Source(0.5);
    source.Play();
    // The length is measured as a difference from here, so it does not matter where the clock
    // stands after the reset.
    const float start = Time::time();
    FramesUntilStopped(source, kFrame);
    EXPECT_NEAR(Time::time() - start, 0.5f, 1e-5f);
}

}  // namespace
