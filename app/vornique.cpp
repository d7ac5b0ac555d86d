// The game: a window by default, or headless (no window, no sound card, fixed frame time) for
// tests, bots and soak runs.
#include <algorithm>
#include <iostream>

#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "platform/core/ProcessMemory.h"

namespace {

// The defaults and limits quoted here are plain text: a change to the values in main, or to the
// headless frame count, has to be repeated by hand.
const char* kUsage =
    "usage: vornique [--headless] [--frames N] [--seed N] [--data-dir DIR] [--script FILE]\n"
    "                [--board FILE [--mode level|boss|unblock]] [--width W --height H]\n"
    "                [--autoplay [--levels N] [--lose-every K] [--shop [--day-every N]]] [--stats]\n"
    "  --headless      run without a window or sound card\n"
    "  --frames N      stop after N frames (headless default 600, ten seconds of game time)\n"
    "  --seed N        seed of the game's random source (default 1)\n"
    "  --data-dir DIR  folder for saved progress, the log and screenshots\n"
    "  --script FILE   play timed pointer and key events from FILE (and take its screenshots)\n"
    "  --board FILE    play the board of this level file instead of the built-in levels\n"
    "  --mode M        what the board file holds: level, boss or unblock (default level)\n"
    "  --width W       window width in points (default 540)\n"
    "  --height H      window height in points (default 960)\n"
    "  --autoplay      a bot plays from start-up through the real pointer: one line per board,\n"
    "                  then a summary (exit 5 when it gets stuck, 6 when the log has errors)\n"
    "  --levels N      boards the bot plays to their end (default 10)\n"
    "  --lose-every K  the bot loses every K-th board on purpose, and the first board that\n"
    "                  allows a loss it has not had yet, so every loss path runs\n"
    "  --shop          the bot also spends its coins and takes the theme offers: it buys, selects\n"
    "                  and wins themes on the theme screen, watches the theme rewards' videos,\n"
    "                  rents the car or scene offered and buys back an ended rent\n"
    "  --day-every N   a day of the wall clock passes every N boards, so rents end within the run\n"
    "                  (the clock then follows the run's game time; default: the real clock)\n"
    "  --stats         show the frame rate, frame time and quality level in the window, and\n"
    "                  sum up the last frames at the end\n";

}  // namespace

// Reads every option first, then checks them, and only then fills GameRunOptions, so nothing of
// the game starts on a bad command line. The run's own status becomes the exit status.
int main(int argc, char** argv)
{
    engine::KeepLargeBlocksApart();
    // The first list holds the options that take a value, the second the bare switches.
    app::CommandLine cl(
        argc, argv,
        {"frames", "seed", "data-dir", "script", "board", "mode", "width", "height", "levels", "lose-every", "day-every"},
        {"headless", "help", "autoplay", "shop", "stats"});
    // -1 stands for "not given". The check below refuses a negative number only when --frames was
    // really typed, so leaving it out stays valid.
    const long long frames = cl.Int("frames", -1);
    const long long levels = cl.Int("levels", 10), loseEvery = cl.Int("lose-every", 0), dayEvery = cl.Int("day-every", 0);
    const long long seed = cl.Int("seed", 1);
    const long long width = cl.Int("width", 540), height = cl.Int("height", 960);
    const auto mode = app::ParseBoardMode(cl.Value("mode").value_or("level"));
    // Each check runs only while this is empty: the first problem found is the one reported, and
    // the parser's own error comes before the rest.
    std::string problem = cl.error();
    if (problem.empty() && !cl.positionals().empty()) problem = "unexpected argument " + cl.positionals().front();
    if (problem.empty() && cl.Has("frames") && frames < 0) problem = "--frames must be 0 or more";
    if (problem.empty() && !mode) problem = "--mode must be level, boss or unblock";
    // Tested on the long long values, before the casts to int further down, so a huge number is
    // refused here and can't wrap into the range.
    if (problem.empty() && (width < 180 || height < 320 || width > 8192 || height > 8192))
        problem = "--width must be 180 to 8192 and --height 320 to 8192";
    if (problem.empty() && !cl.Has("autoplay") && (cl.Has("levels") || cl.Has("lose-every") || cl.Has("shop")))
        problem = "--levels, --lose-every and --shop are for --autoplay";
    // Since --shop was already refused without --autoplay, asking for --shop here is enough to tie
    // --day-every to both.
    if (problem.empty() && cl.Has("day-every") && !cl.Has("shop")) problem = "--day-every is for --autoplay --shop";
    if (problem.empty() && cl.Has("autoplay") && (cl.Has("script") || cl.Has("board")))
        problem = "--autoplay plays the game's own levels by itself: it takes no --script or --board";
    if (problem.empty() && (levels < 1 || levels > 1'000'000)) problem = "--levels must be 1 to 1000000";
    if (problem.empty() && loseEvery < 0) problem = "--lose-every must be 0 (never) or more";
    if (problem.empty() && (dayEvery < 0 || dayEvery > 1'000'000)) problem = "--day-every must be 0 (the real clock) to 1000000";
    // --help on a valid line prints the usage and returns 0. With a problem the message comes
    // first and the status is 2, even if --help was given too.
    if (!problem.empty() || cl.Has("help")) {
        if (!problem.empty()) std::cerr << "vornique: " << problem << "\n";
        std::cerr << kUsage;
        return problem.empty() ? 0 : 2;
    }

    app::GameRunOptions options;
    options.startup.dataDir = cl.Value("data-dir");
    // A negative seed is accepted and wraps modulo 2^64: -1 becomes 18446744073709551615, the same
    // on each run.
    options.startup.seed = static_cast<std::uint64_t>(seed);
    options.startup.promoService = true;
    // Left unset, a window runs with no frame limit, while a headless run picks its own: 600
    // frames, or no practical limit with the bot.
    if (frames >= 0) options.frames = frames;
    options.script = cl.Value("script");
    // Reading *mode is valid because an unknown mode has already ended the program. Without
    // --board the mode is checked but has no effect.
    if (auto board = cl.Value("board")) options.board = app::BoardRequest{*board, *mode};
    if (cl.Has("autoplay")) {
        autoplay::AutoplayOptions bot;
        bot.boards = static_cast<int>(levels);
        // --lose-every has no upper check, so it is capped before the cast: 5000000000 becomes
        // 1000000, the most boards --levels allows.
        bot.loseEvery = static_cast<int>(std::min<long long>(loseEvery, 1'000'000));
        // The bot shares the game's seed, so one --seed sets both.
        bot.seed = options.startup.seed;
        bot.shop = cl.Has("shop");
        bot.dayEvery = static_cast<int>(dayEvery);
        // In a window, a few pictures of the run for whoever watches it afterwards; with the shop
        // also its tabs, card looks and theme popups.
        if (!cl.Has("headless")) bot.screenshots = bot.shop ? 32 : 8;
        options.autoplay = bot;
    }
    options.stats = cl.Has("stats");
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
    return cl.Has("headless") ? app::RunHeadless(options) : app::RunWindowed(options);
}
