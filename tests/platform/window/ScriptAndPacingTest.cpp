// Input scripts: what a line means, when it happens, and the faults they report. Frame pacing:
// how long a frame may take and how long the loop waits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/window/FramePacing.h"
#include "platform/window/InputScript.h"
#include "platform/window/ScriptRunner.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::window;
using Kind = ScriptEvent::Kind;

// Checks input scripts from text to effect, then the arithmetic that paces frames. InputScript
// turns text into events sorted by time, or into a list of faults and no events at all;
// ScriptRunner takes the parsed script and, each time it is advanced, feeds what has come due into
// Input or the screenshot code. The FramePacing functions work only on the numbers passed in, so
// their tests need neither a clock nor a window.
TEST(InputScripts, ReadEachCommandIntoTimedEventsInTimeOrder)
{
    const auto script = InputScript::Parse(
        "# a comment line\n"
        "2.0  key escape\n"
        "0.5  tap 0.5 0.25   # a tap\n"
        "1.0  swipe 0.2 0.5 0.8 0.5 0.1\n"
        "3.0  screenshot board.png\n"
        "4.0  quit\n",
        "demo.vqs");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(script.ok()) << script.errors().front();
    const auto& e = script.events();
    // Tap, swipe and key give at least two events each, and screenshot and quit one each: eight
    // even before the swipe's moves are counted. This keeps the fixed indexes below in range.
    ASSERT_GE(e.size(), 8u);
    // The tap is written after the key line but comes first, since 0.5 is earlier than 2.0.
    EXPECT_EQ(e[0].kind, Kind::PointerDown);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].position, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(e[1].kind, Kind::PointerUp);
    EXPECT_GT(e[1].time, 0.5) << "a tap lifts a moment later";
    EXPECT_EQ(e[2].kind, Kind::PointerDown);
    EXPECT_EQ(e[2].position, (Vec2{0.2f, 0.5f}));
    // The swipe slides through moves to its end.
    std::size_t i = 3;
    // The number of moves is left open: the loop runs until another kind appears, and what follows
    // is indexed from i. The first move is compared with the press at e[2].
    for (; e[i].kind == Kind::PointerMove; ++i) {
        EXPECT_GT(e[i].position.x, e[i - 1].position.x);
        EXPECT_LT(e[i].time, 1.1);
    }
    EXPECT_GT(i, 4u) << "several moves";
    EXPECT_EQ(e[i].kind, Kind::PointerUp);
    // The swipe's last number is its duration: it starts at 1.0 and lasts 0.1 seconds.
    EXPECT_DOUBLE_EQ(e[i].time, 1.1);
    EXPECT_EQ(e[i].position, (Vec2{0.8f, 0.5f}));
    EXPECT_EQ(e[i + 1].kind, Kind::KeyDown);
    EXPECT_EQ(e[i + 1].key, Key::Escape);
    EXPECT_EQ(e[i + 2].kind, Kind::KeyUp);
    EXPECT_EQ(e[i + 3].kind, Kind::Screenshot);
    EXPECT_EQ(e[i + 3].fileName, "board.png");
    EXPECT_EQ(e.back().kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(script.length(), 4.0);
}

TEST(InputScripts, NameEveryFaultyLineAndKeepNoEvents)
{
    // The sixth line is valid on purpose: its tap must not survive, because one fault empties the
    // whole script.
    const auto script = InputScript::Parse(
        "soon tap 0.5 0.5\n"
        "1.0 tap 0.5\n"
        "1.0 key f5\n"
        "1.0 jump\n"
        "1.0 screenshot ../elsewhere.png\n"
        "2.0 tap 0.5 0.5\n",
        "bad.vqs");
    EXPECT_FALSE(script.ok());
    ASSERT_EQ(script.errors().size(), 5u);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file name and line number.
    EXPECT_EQ(script.errors()[0].rfind("bad.vqs:1: ", 0), 0u) << script.errors()[0];
    EXPECT_NE(script.errors()[1].find("bad.vqs:2: tap takes 2 numbers"), std::string::npos) << script.errors()[1];
    EXPECT_NE(script.errors()[2].find("bad.vqs:3: key takes one key"), std::string::npos) << script.errors()[2];
    EXPECT_NE(script.errors()[3].find("bad.vqs:4: unknown command 'jump'"), std::string::npos) << script.errors()[3];
    EXPECT_NE(script.errors()[4].find("bad.vqs:5:"), std::string::npos) << script.errors()[4];
    EXPECT_TRUE(script.events().empty());
    // A file that cannot be read comes back as a script with faults, the same way as bad text.
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.vqs").ok());
}

TEST(InputScripts, RefuseTimesSizesAndPositionsOutsideTheirBounds)
{
    // Each fault is a fragment to look for in the message. The nan rows matter because every
    // ordering comparison with NaN is false, so a check written as "below the minimum or above the
    // maximum" would let it through.
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"nan tap 0.5 0.5", "its time in seconds, from 0 to 1000000, not 'nan'"},
        {"inf tap 0.5 0.5", "not 'inf'"},
        {"1e7 tap 0.5 0.5", "not '1e7'"},
        {"-1 tap 0.5 0.5", "not '-1'"},
        {"1 swipe 0.2 0.5 0.8 0.5 3e7", "a swipe lasts from 0 to 60 seconds, not 3e7"},
        {"1 swipe 0.2 0.5 0.8 0.5 -1", "a swipe lasts from 0 to 60 seconds, not -1"},
        {"1 swipe 0.2 0.5 0.8 0.5 nan", "swipe takes 5 numbers"},
        {"1 tap nan 0.5", "tap takes 2 numbers"},
        {"1 tap 0.5 1e30", "tap takes positions from 0 to 1 (fractions of the screen), not 1e30"},
        {"1 press -0.5 0.5", "not -0.5"},
        {"1 swipe 0.2 0.5 2 0.5 0.2", "not 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The good second line shows two things: it adds no fault of its own, and its tap is
        // dropped along with the bad line.
        const auto script = InputScript::Parse(std::string(c.line) + "\n2 tap 0.5 0.5\n", "bounds.vqs");
        ASSERT_EQ(script.errors().size(), 1u);
        EXPECT_EQ(script.errors()[0].rfind("bounds.vqs:1: ", 0), 0u) << script.errors()[0];
        EXPECT_NE(script.errors()[0].find(c.fault), std::string::npos) << script.errors()[0];
        EXPECT_TRUE(script.events().empty());
    }
    // The longest swipe and the edges of the screen are fine.
    EXPECT_TRUE(InputScript::Parse("0 swipe 0 0 1 1 60\n1000000 quit\n", "s").ok());

    // Events past the bound: the script is refused at the line that passes it.
    std::string many;
    for (int i = 0; i < 60; ++i) many += std::to_string(i) + " swipe 0 0 1 1 60\n";
    const auto runaway = InputScript::Parse(many, "many.vqs");
    ASSERT_FALSE(runaway.ok());
    EXPECT_NE(runaway.errors().back().find("many.vqs:56: the script makes more than 200000 events"), std::string::npos)
        << runaway.errors().back();

    // A file of faults names the first twenty and stops.
    std::string faulty;
    for (int i = 0; i < 1000; ++i) faulty += "1 jump\n";
    const auto stopped = InputScript::Parse(faulty, "faulty.vqs");
    EXPECT_EQ(stopped.errors().size(), 21u);
    EXPECT_EQ(stopped.errors().back(), "faulty.vqs:21: reading stopped here after 20 faults");
}

TEST(InputScripts, LoadRefusesFoldersEndlessFilesAndOversizedOnes)
{
    const std::string folder = testing::TempDir() + "vq-scripts-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    // /dev/zero never reaches an end, so Load has to stop by counting what it reads and cannot
    // wait for the end of the file.
    const struct {
        std::string file;
        const char* fault;
    } cases[] = {
        {folder, "is a folder, not a script"},
        {"/dev/zero", "is longer than the 1048576 bytes a script may hold"},
        {folder + "/missing.vqs", "cannot read the script"},
        {folder + "/long.vqs", "is longer than the 1048576 bytes a script may hold"},
    };
    // One byte over the limit, and all of it a comment, so size is the only thing wrong. The
    // temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(folder + "/long.vqs") << std::string(InputScript::kMaxBytes + 1, '#');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto script = InputScript::Load(c.file);
        ASSERT_FALSE(script.ok());
        // Faults of the file as a whole carry its path but no line number.
        EXPECT_EQ(script.errors()[0], c.file + ": " + c.fault);
    }
    std::ofstream(folder + "/fine.vqs") << "0.5 tap 0.5 0.5\n1 quit\n";
    EXPECT_TRUE(InputScript::Load(folder + "/fine.vqs").ok());
    std::filesystem::remove_all(folder);
}

class ScriptRunning : public testing_support::EngineTest {};

TEST_F(ScriptRunning, FeedsTheInputAtTheEventsTimesAndStopsAtQuit)
{
    // With unequal sides a mix-up of axes would show: (0.5, 0.25) becomes (100, 100). Script
    // fractions count y from the bottom, as Input does; from the top it would be 300.
    Screen::SetSize(200, 400);
    ScriptRunner runner(InputScript::Parse("0.1 press 0.5 0.25\n0.2 release 0.5 0.75\n0.3 quit\n0.4 press 0 0\n", "s"),
                        ScriptRunner::InputFeed());
    double t = 0;
    bool pressed = false, released = false;
    // Advance queues the events due by t, Frames(1) lets Input take them in, and only then does t
    // move on. Advance returns false once it reaches the quit, so the press at 0.4 is never fed.
    while (runner.Advance(t)) {
        Frames(1);
        t += kFrame;
        if (Input::GetMouseButtonDown(0)) {
            pressed = true;
            EXPECT_EQ(Input::mousePosition(), (Vec2{100.f, 100.f})) << "fractions of the screen";
            // The press goes out on the first frame at or after 0.1, and t has already moved one
            // frame further when it is seen here, hence the added kFrame.
            EXPECT_NEAR(t, 0.1 + kFrame, kFrame);
        }
        if (Input::GetMouseButtonUp(0)) released = true;
        // Ends the test if the quit never arrives, instead of looping forever.
        ASSERT_LT(t, 1.0);
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(released);
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_NEAR(t, 0.3, kFrame);
    // The screen size is shared by the tests, so it is set back to 540 x 960.
    Screen::SetSize(540, 960);
}

TEST_F(ScriptRunning, AScreenshotWithNothingToCaptureIsCountedAsFailed)
{
    // This test sets no picture provider, so the capture fails. The failed shot still counts as
    // done, which lets the runner finish.
    ScriptRunner runner(InputScript::Parse("0 screenshot shot.png\n", "s"), ScriptRunner::InputFeed());
    runner.Advance(0);
    EXPECT_EQ(runner.screenshotsFailed(), 1);
    EXPECT_TRUE(log.Contains("no screen to capture"));
    EXPECT_TRUE(runner.finished());
}

// One set of inputs and the shortest time in seconds a frame may take; a period of 0 means the
// loop adds no wait of its own.
struct PacingCase {
    int target;
    bool vsync;
    int refresh;
    double period;
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, WaitsForTheFrameRateTheGameAsksFor)
{
    const PacingCase& c = GetParam();
    // For example, a target of 1000 without vsync on a 75 Hz display gives 1/75 and not 1/1000,
    // while a target of 30 gives 1/30 with or without vsync.
    EXPECT_DOUBLE_EQ(FramePacing::MinimumPeriod(c.target, c.vsync, c.refresh), c.period);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pacing,
                         ::testing::Values(PacingCase{1000, true, 60, 0.0},        // as fast as vsync allows
                                           PacingCase{-1, true, 144, 0.0},         // the platform default is the same
                                           PacingCase{1000, false, 75, 1.0 / 75},  // no vsync: the display's rate
                                           PacingCase{1000, false, 0, 1.0 / 60},   // ... or 60 when it does not say
                                           PacingCase{30, true, 60, 1.0 / 30},     // a lower target is kept
                                           PacingCase{30, false, 60, 1.0 / 30}));

TEST(FrameStarts, KeepToTheirSlotsSoLateWakeUpsAndShortOverrunsDoNotCostFrames)
{
    const double period = 1.0 / 60;
    double slot = 0;
    // The next start is counted from the previous slot and not from the late wake-up, so the 2 ms
    // never add up.
    for (int frame = 1; frame <= 60; ++frame) slot = FramePacing::NextStart(slot, slot + 0.002, period);  // woke 2 ms late each time
    EXPECT_NEAR(slot, 1.0, 1e-9) << "sixty frames a second, not sixty per 1.12 s";
    // The slot after 1.0 is about 1.0167, already past at 1.02. It is returned all the same, so
    // the lost 3 ms can be made up by later frames.
    EXPECT_DOUBLE_EQ(FramePacing::NextStart(1.0, 1.02, period), 1.0 + period) << "a frame 3 ms over: the next starts at once";
    // Here the slot is some 33 ms behind. Keeping it would make several frames start back to back,
    // so the schedule begins again from the current time.
    EXPECT_DOUBLE_EQ(FramePacing::NextStart(1.0, 1.05, period), 1.05) << "a stall: no burst of frames after it";
}

TEST(FrameTimes, AreRealTimeButNeverNegativeOrLongerThanATenthOfASecond)
{
    // Times from 0 to 0.1 seconds pass unchanged; beyond either end the nearer limit is used, so
    // 2.5 becomes 0.1 and -0.01 becomes 0.
    EXPECT_FLOAT_EQ(FramePacing::FrameTime(0.016), 0.016f);
    EXPECT_FLOAT_EQ(FramePacing::FrameTime(2.5), 0.1f) << "a stall (a dragged window) does not throw the game forward";
    EXPECT_FLOAT_EQ(FramePacing::FrameTime(-0.01), 0.f);
}

}  // namespace
