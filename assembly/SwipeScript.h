#pragma once
// A script of swipes for the simulate tool: "car:Direction[@seconds]" separated by ';' or ',',
// for example "1:Right;0:Up@0.4". Without a wait the board settles between swipes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "play/SwipeDirection.h"

namespace GamePlay {

struct ScriptedSwipe {
    std::string car;
    SwipeDirection direction = SwipeDirection::None;
    std::optional<float> wait;
};

// A wait plays that many seconds of game time frame by frame, and every swipe at least one
// settling of the board: both are bounded so that a script ends in reasonable time.
inline constexpr float kMaxWaitSeconds = 600;
inline constexpr std::size_t kMaxSwipes = 1000;

// Empty, with `problem` set, when the script cannot be read.
std::vector<ScriptedSwipe> ParseSwipeScript(const std::string& text, std::string& problem);

}  // namespace GamePlay
