// The game: a window by default, or headless (no window, no sound card, fixed frame time) for
// tests, bots and soak runs.
#include <iostream>

#include "app/CommandLine.h"
#include "app/WindowRun.h"

namespace {

const char* kUsage =
    "usage: vornique [--headless] [--frames N] [--seed N] [--data-dir DIR] [--script FILE]\n"
    "                [--board FILE [--mode level|boss|unblock]] [--width W --height H]\n"
    "  --headless      run without a window or sound card\n"
    "  --frames N      stop after N frames (headless default 600, ten seconds of game time)\n"
    "  --seed N        seed of the game's random source (default 1)\n"
    "  --data-dir DIR  folder for saved progress, the log and screenshots\n"
    "  --script FILE   play timed pointer and key events from FILE (and take its screenshots)\n"
    "  --board FILE    play the board of this level file instead of the built-in levels\n"
    "  --mode M        what the board file holds: level, boss or unblock (default level)\n"
    "  --width W       window width in points (default 540)\n"
    "  --height H      window height in points (default 960)\n";

}  // namespace

int main(int argc, char** argv)
{
    app::CommandLine cl(argc, argv, {"frames", "seed", "data-dir", "script", "board", "mode", "width", "height"},
                        {"headless", "help"});
    const long long frames = cl.Int("frames", -1);
    const long long seed = cl.Int("seed", 1);
    const long long width = cl.Int("width", 540), height = cl.Int("height", 960);
    const auto mode = app::ParseBoardMode(cl.Value("mode").value_or("level"));
    std::string problem = cl.error();
    if (problem.empty() && !cl.positionals().empty()) problem = "unexpected argument " + cl.positionals().front();
    if (problem.empty() && cl.Has("frames") && frames < 0) problem = "--frames must be 0 or more";
    if (problem.empty() && !mode) problem = "--mode must be level, boss or unblock";
    if (problem.empty() && (width < 180 || height < 320 || width > 8192 || height > 8192))
        problem = "--width must be 180 to 8192 and --height 320 to 8192";
    if (!problem.empty() || cl.Has("help")) {
        if (!problem.empty()) std::cerr << "vornique: " << problem << "\n";
        std::cerr << kUsage;
        return problem.empty() ? 0 : 2;
    }

    app::GameRunOptions options;
    options.startup.dataDir = cl.Value("data-dir");
    options.startup.seed = static_cast<std::uint64_t>(seed);
    options.startup.promoService = true;
    if (frames >= 0) options.frames = frames;
    options.script = cl.Value("script");
    if (auto board = cl.Value("board")) options.board = app::BoardRequest{*board, *mode};
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
    return cl.Has("headless") ? app::RunHeadless(options) : app::RunWindowed(options);
}
