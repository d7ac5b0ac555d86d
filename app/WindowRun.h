#pragma once
// The desktop game: a window with the game drawn in it, sound on the sound card, the player's
// mouse, touch and keys (or a script's) as input.
#include <optional>
#include <string>

#include "app/Startup.h"
#include "assembly/BoardScene.h"
#include "tools/autoplay/Autoplay.h"

namespace app {

struct GameRunOptions {
    StartupOptions startup;
    std::optional<long long> frames;                    // stop after this many frames
    std::optional<std::string> script;                  // an input script (platform/window/InputScript.h)
    std::optional<BoardRequest> board;                  // boards come from this level file
    std::optional<autoplay::AutoplayOptions> autoplay;  // the player bot plays
    int width = 540, height = 960;                      // window size in points
};

// Exit status: 0 played, 1 a file or start-up problem, 2 a bad script, 3 no display,
// 4 no window, GL context or renderer; with the bot, 5 the run got stuck, 6 the log has errors.
int RunWindowed(const GameRunOptions& options);
// The same without a window or sound card, at a fixed frame time; a script's screenshots fail
// here (nothing is drawn).
int RunHeadless(const GameRunOptions& options);

}  // namespace app
