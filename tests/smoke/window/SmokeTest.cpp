// The real game in a real window, under a virtual X display: it plays a script on a fixture
// board and its screenshots must come out the window's size and show something.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;

// The build passes these paths in as macros, so the tests run the programs just built and do not
// depend on the working folder.
const fs::path kGame = VQ_GAME_BINARY;
const fs::path kTool = VQ_TOOL_BINARY;
const fs::path kData = VQ_SMOKE_DATA;

// A status of -1 means there is no exit code to report: the command could not be started or was
// ended by a signal.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs a shell command, its output (both streams) collected.
Outcome Shell(const std::string& command)
{
    Outcome run;
    // The redirection is added at the very end, so in a chain of commands it would cover the last
    // one only; each caller passes a single command.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    // The buffer only sets the size of a piece; longer lines arrive in several. Reading goes on to
    // the end of the output before pclose, or a talkative program could block on a full pipe.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int raw = ::pclose(pipe);
    // A program that cannot be found still exits normally through the shell, with 127, so it is
    // not mistaken for -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Keeps spaces and other special characters in a path from being read by the shell; the path
// itself must not contain a single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

fs::path FreshFolder(const std::string& name)
{
    // The process number keeps test programs running side by side apart. Numbers come round again,
    // so whatever an earlier process left there is removed first.
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The share of pixels that differ from the most common colour: 0 for a blank picture.
double Detail(const engine::Texture& picture)
{
    // The key packs red, green and blue into one number, so (1, 2, 3) becomes 0x010203; alpha, the
    // fourth byte, is left out.
    std::map<std::uint32_t, int> counts;
    const auto pixels = picture.pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        ++counts[std::uint32_t(pixels[i]) << 16 | std::uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    const double total = double(pixels.size() / 4);
    // If 90 of 100 pixels share one colour the result is 0.1. A picture without pixels gives 0,
    // the same as a blank one.
    return total > 0 ? 1.0 - double(most) / total : 0.0;
}

// The share of pixels that differ clearly between two pictures of the same size.
double Difference(const engine::Texture& a, const engine::Texture& b)
{
    const auto pa = a.pixels(), pb = b.pixels();
    // Pictures that cannot be compared pixel by pixel count as wholly different, and so do two
    // empty ones.
    if (pa.size() != pb.size() || pa.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < pa.size(); i += 4) {
        const int d = std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]);
        // The three channel differences are added up: 8 on each makes 24 and still counts as
        // equal, 25 does not. This ignores slight shifts in shade.
        differing += d > 24;
    }
    return double(differing) / double(pa.size() / 4);
}

TEST(Smoke, TheWindowPlaysAScriptOnAFixtureBoardAndItsScreenshotsShowTheGame)
{
    // Asked first, so that a missing program is reported by name and not as a puzzling exit code
    // from the long command below. FAIL also leaves the test.
    if (Shell("command -v xvfb-run").status != 0) FAIL() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
    // The run's data folder, pictures included, stays in the build tree to be looked at.
    const fs::path data = VQ_SMOKE_OUT;
    // Pictures of an earlier run must go, or the check that they exist would pass without this run
    // having saved any.
    fs::remove_all(data);
    fs::create_directories(data);
    // The tests' own environment asks SDL for its dummy video driver; the smoke test wants X.
    const std::string command = "env -u SDL_VIDEODRIVER LSAN_OPTIONS=suppressions=" + Quoted(kData / ".." / "lsan.supp") +
                                " timeout -k 10 120 xvfb-run -a -s '-screen 0 1280x1024x24' " + Quoted(kGame) + " --data-dir " +
                                Quoted(data) + " --script " + Quoted(kData / "window" / "smoke.vqs") + " --board " +
                                Quoted(kData / "data" / "smoke_level.json");
    // timeout stands outside xvfb-run, so it covers the display server too: it asks for an end
    // after 120 seconds and kills 10 seconds later. The virtual screen is larger than the 540 by
    // 960 window, and -a picks a free display number.
    const Outcome run = Shell(command);
    ASSERT_EQ(run.status, 0) << "the game under xvfb-run failed (124 is the two-minute timeout):\n"
                             << command << "\n"
                             << run.output;
    EXPECT_NE(run.output.find("frames"), std::string::npos) << run.output;

    // The pictures are kept past the loop because the last checks compare them in pairs.
    std::map<std::string, engine::TextureRef> pictures;
    for (const char* name : {"smoke-board.png", "smoke-in-level.png", "smoke-popup.png", "TestImage540 x 960 0.png"}) {
        SCOPED_TRACE(name);
        const fs::path file = data / "screenshots" / name;
        ASSERT_TRUE(fs::exists(file)) << "not saved; the game said:\n" << run.output;
        const auto picture = engine::Texture::Load(file);
        ASSERT_TRUE(picture) << "not a readable PNG";
        EXPECT_EQ(picture->width(), 540);
        EXPECT_EQ(picture->height(), 960);
        // More than one pixel in a hundred must differ from the commonest colour, which a window
        // that drew nothing would fail.
        EXPECT_GT(Detail(*picture), 0.01) << "the picture is (nearly) one flat colour";
        pictures[name] = picture;
    }
    // The keys and the pointer reached the game: each step changed what is on screen.
    EXPECT_GT(Difference(*pictures["smoke-board.png"], *pictures["smoke-popup.png"]), 0.2) << "the popup and its backdrop";
    EXPECT_GT(Difference(*pictures["smoke-board.png"], *pictures["smoke-in-level.png"]), 0.01) << "the in-level screen";
}

TEST(Smoke, WithoutADisplayTheGameSaysHowToRunHeadlessAndFails)
{
    // SDL_VIDEODRIVER is removed as well, since the dummy driver named there would let the game
    // start without a display. The exit code 3 stands apart from the 2 of a bad script.
    const Outcome run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quoted(kGame) + " --data-dir " +
                              Quoted(FreshFolder("vornique-nodisplay")));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("no display found"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(Smoke, ABadScriptIsRefusedWithTheLineAtFault)
{
    const fs::path folder = FreshFolder("vornique-badscript");
    const fs::path script = folder / "bad.vqs";
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_TRUE(f);
    // The first line is valid, so the 2 in the expected message shows that lines are counted from
    // 1 and that reading got past the good one.
    std::fputs("1.0 tap 0.5 0.5\n2.0 jump 0.5\n", f);
    // Closing writes the buffered text to disk, which must happen before the game opens the
    // script.
    std::fclose(f);
    // Headless, so a missing display cannot be what makes the game fail.
    const Outcome run = Shell(Quoted(kGame) + " --headless --data-dir " + Quoted(folder) + " --script " + Quoted(script));
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("bad.vqs:2: unknown command 'jump'"), std::string::npos) << run.output;
}

TEST(Smoke, TheToolDrawsABoardOffscreenWithNoDisplayAtAll)
{
    const fs::path folder = FreshFolder("vornique-render");
    const fs::path out = folder / "board.png";
    // The size asked for is half the game window's in both directions, which also shows that
    // --width and --height are obeyed.
    const Outcome run =
        Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Quoted(kTool) + " render --file " +
              Quoted(kData / "data" / "smoke_level.json") + " --mode level --out " + Quoted(out) + " --width 270 --height 480");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto picture = engine::Texture::Load(out);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 270);
    EXPECT_EQ(picture->height(), 480);
    EXPECT_GT(Detail(*picture), 0.2) << "a board, not a backdrop";
    EXPECT_NE(run.output.find("draw calls"), std::string::npos) << run.output;
}

TEST(Smoke, TheToolRefusesAFileThatIsNotALevelAndSaysWhich)
{
    const fs::path folder = FreshFolder("vornique-render-bad");
    const Outcome missing =
        Shell(Quoted(kTool) + " render --file " + Quoted(folder / "nothing.json") + " --out " + Quoted(folder / "x.png"));
    // The tool tells two failures apart: 1 for an input it cannot read and 2 for a wrong command
    // line, as in the call without --out below.
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("nothing.json"), std::string::npos) << missing.output;
    EXPECT_FALSE(fs::exists(folder / "x.png"));
    const Outcome noOut = Shell(Quoted(kTool) + " render --file " + Quoted(kData / "data" / "smoke_level.json"));
    EXPECT_EQ(noOut.status, 2) << noOut.output;
    EXPECT_NE(noOut.output.find("--out is required"), std::string::npos) << noOut.output;
}

TEST(Smoke, TheToolDrawsAtALowerQualityLevelAndRefusesOneThereIsNot)
{
    const fs::path folder = FreshFolder("vornique-render-quality");
    // The triangles the tool says it drew at level `quality`; -1 when it did not draw.
    auto triangles = [&](const std::string& quality) {
        // The level is part of the file name, so the two drawings do not overwrite each other.
        const Outcome run = Shell(Quoted(kTool) + " render --file " + Quoted(kData / "data" / "smoke_level.json") + " --out " +
                                  Quoted(folder / ("q" + quality + ".png")) + " --quality " + quality);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::size_t end = run.output.find(" triangles");
        if (run.status != 0 || end == std::string::npos) return -1LL;
        // Steps back from " triangles" to the space before the number: in "drew 1234 triangles" it
        // lands on the 1. With no earlier space, npos + 1 wraps to 0 and the number is read from
        // the start of the output.
        const std::size_t start = run.output.rfind(' ', end - 1) + 1;
        return std::stoll(run.output.substr(start, end - start));
    };
    const long long full = triangles("1"), lowest = triangles("9");
    // Also catches the -1 of a failed run, which would otherwise pass the comparison below.
    EXPECT_GT(lowest, 0);
    EXPECT_LT(lowest * 2, full) << "no shadows, no outlines, coarser meshes";
    // The nearest values outside the range on either side, so 1 and 9 themselves are the last ones
    // allowed.
    for (const char* bad : {"0", "10"}) {
        const Outcome run = Shell(Quoted(kTool) + " render --file " + Quoted(kData / "data" / "smoke_level.json") + " --out " +
                                  Quoted(folder / "bad.png") + " --quality " + bad);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("--quality must be 1 to 9"), std::string::npos) << run.output;
    }
}

}  // namespace
