/*
 * Draws a level's board to a PNG without a display. Run turns the options into a BoardPicture
 * request, checking them before any GL work, then creates the offscreen context, lets
 * art::DrawBoard do the drawing and writes the image. Bad arguments end with 2 and the usage text,
 * failures in drawing or writing with 1.
 */
#include "app/RenderCommand.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "assembly/BoardScene.h"
#include "flow/GameManager.h"
#include "platform/device/ScreenCapture.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/QualityLadder.h"
#include "tools/art/BoardPicture.h"

namespace app {
namespace {

const char* kUsage =
    "usage: vornique-tool render (--file PATH | --number N) --out FILE.png [--mode level|boss|unblock]\n"
    "                            [--width W] [--height H] [--environment E] [--interface] [--seed N]\n"
    "  --file PATH      a level file, drawn as written\n"
    "  --number N       or the built-in level file the game picks for counter N (mirrored as the game plays it)\n"
    "  --mode M         what the file holds: level, boss or unblock (default level)\n"
    "  --out FILE.png   where the picture goes\n"
    "  --width W        picture width in pixels (default 540)\n"
    "  --height H       picture height in pixels (default 960)\n"
    "  --environment E  the environment scene, 1 to 11 (default 1)\n"
    "  --interface      draw the interface: the in-level screen over the board\n"
    "  --popup NAME     with --interface, open this popup over the board (e.g. LevelCompleteCoinReward, GameOver)\n"
    "  --reason R       the game-over reason the popup shows: HitPerson, OutOfMoves or OutOfTime\n"
    "  --after S        seconds of game time before the picture (default 0.03; 2 lets a popup's entry play)\n"
    "  --quality Q      draw at the window's quality level Q, 1 (the full look, default) to the lowest\n";

// Names must match exactly, including case; anything else gives no value, which Run reports as a
// bad --reason.
std::optional<Manager::GameOverReason> ReasonNamed(const std::string& name)
{
    if (name == "HitPerson") return Manager::GameOverReason::HitPerson;
    if (name == "OutOfMoves") return Manager::GameOverReason::OutOfMoves;
    if (name == "OutOfTime") return Manager::GameOverReason::OutOfTime;
    return std::nullopt;
}

int Run(int argc, char** argv)
{
    CommandLine cl(
        argc, argv,
        {"file", "number", "mode", "out", "width", "height", "environment", "seed", "popup", "reason", "after", "quality"},
        {"help", "interface"});
    if (cl.Has("help")) {
        std::cout << kUsage;
        return 0;
    }
    const long long width = cl.Int("width", 540), height = cl.Int("height", 960);
    // The -1 stands for a --number that was not given, so 0 is still accepted as a counter.
    const long long environment = cl.Int("environment", 1), seed = cl.Int("seed", 1), number = cl.Int("number", -1);
    const auto file = cl.Value("file"), out = cl.Value("out");
    // A missing --mode becomes "level", so an empty result can only mean a name that was not
    // recognised.
    const auto mode = ParseBoardMode(cl.Value("mode").value_or("level"));
    // Parsing errors come first; each check below is skipped once a problem is set, so the user
    // sees the earliest one.
    std::string problem = cl.error();
    // Giving both is allowed: the file is then passed on together with the number.
    if (problem.empty() && !file && number < 0) problem = "--file or --number is required";
    if (problem.empty() && !out) problem = "--out is required";
    if (problem.empty() && !mode) problem = "--mode must be level, boss or unblock";
    if (problem.empty() && (width < 16 || height < 16 || width > 8192 || height > 8192))
        problem = "--width and --height must be between 16 and 8192";
    if (problem.empty() && (environment < 1 || environment > 11)) problem = "--environment must be 1 to 11";
    if (problem.empty() && !cl.positionals().empty()) problem = "unexpected argument " + cl.positionals().front();
    // Empty both when the flag is absent and when the name is unknown; the check further down
    // looks at the flag again to tell the two apart.
    const auto popup = cl.Value("popup") ? art::PopupNamed(*cl.Value("popup")) : std::nullopt;
    const auto reason = ReasonNamed(cl.Value("reason").value_or("HitPerson"));
    // Seconds become whole milliseconds, cut off and not rounded: "1.5" gives 1500 and "0.0125"
    // gives 12. The default of 30 is the 0.03 s named in the usage text.
    const long long afterMs = cl.Value("after") ? static_cast<long long>(std::atof(cl.Value("after")->c_str()) * 1000) : 30;
    if (problem.empty() && cl.Value("popup") && !popup) problem = "--popup names no popup: " + *cl.Value("popup");
    if (problem.empty() && !reason) problem = "--reason must be HitPerson, OutOfMoves or OutOfTime";
    if (problem.empty() && (afterMs < 0 || afterMs > 60000)) problem = "--after must be 0 to 60 seconds";
    const long long quality = cl.Int("quality", 1);
    // The bound comes from the ladder itself, so adding or removing a level there changes what is
    // accepted here.
    const auto levels = static_cast<long long>(engine::gl::QualityLadder::DefaultLevels().size());
    if (problem.empty() && (quality < 1 || quality > levels)) problem = "--quality must be 1 to " + std::to_string(levels);
    if (!problem.empty()) {
        std::cerr << "vornique-tool render: " << problem << "\n" << kUsage;
        return 2;
    }

    std::string error;
    // Held in a local so that the context stays alive until Run returns, past the drawing below.
    auto context = engine::gl::OffscreenContext::Create(error);
    if (!context) {
        std::cerr << "vornique-tool render: no offscreen GL ES 3 context: " << error << "\n";
        return 1;
    }
    art::BoardPicture request;
    GamePlay::HeadlessGame::Options& options = request.game;
    // mode, and reason further down, can be dereferenced because the checks above returned if
    // either was empty.
    options.mode = ChallengeTypeOf(*mode);
    // An empty path means no file was given, and the number alone picks the level.
    options.levelFile = file.value_or("");
    // A file on its own is drawn as written: the second pass of each mode is not mirrored.
    options.number = number >= 0                         ? static_cast<int>(number)
                     : *mode == BoardMode::Level         ? 575
                     : *mode == BoardMode::BossChallenge ? 531
                                                         : 2;
    options.environment = static_cast<int>(environment);
    // A negative seed wraps around instead of failing: -1 becomes the largest 64-bit value.
    options.seed = static_cast<std::uint64_t>(seed);
    request.width = static_cast<int>(width);
    request.height = static_cast<int>(height);
    request.interface = cl.Has("interface");
    request.popup = popup;
    request.reason = *reason;
    // Back from milliseconds to seconds: 1500 gives 1.5.
    request.seconds = static_cast<float>(afterMs) / 1000.f;
    // The option counts from 1 and the request from 0, so the full look, --quality 1, is passed as
    // 0.
    request.quality = static_cast<int>(quality) - 1;

    // On failure the result is empty and the reason is taken from error.
    const auto picture = art::DrawBoard(request, error);
    if (!picture) {
        std::cerr << "vornique-tool render: " << error << "\n";
        return 1;
    }
    // The image is written only once it is complete, so a failed drawing does not touch the output
    // file.
    if (!engine::ScreenCapture::WritePng(picture->image, *out)) {
        std::cerr << "vornique-tool render: cannot write " << *out << "\n";
        return 1;
    }
    std::printf("vornique-tool render: %s (%lld x %lld, %d draw calls, %lld triangles)\n", out->c_str(), width, height,
                picture->drawCalls, picture->triangles);
    return 0;
}

}  // namespace

// Pairs the name and help text with Run, which gets the command's arguments; Run's result is the
// status described above.
ToolCommand RenderToolCommand() { return {"render", "draw a level's board to a PNG, offscreen (no display needed)", Run}; }

}  // namespace app
