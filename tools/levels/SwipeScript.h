#pragma once
// A swipe script: the swipes of a solution in play order, as the simulate tool takes them with
// --swipes. Items are "car:Direction", optionally "car:Direction@seconds" to wait that long after
// the swipe instead of letting the board settle, separated by ';' or ','. The car is its object
// name, the index in the level file in decimal; directions are Left (-x), Right (+x), Up (+z) and
// Down (-z), numbered as the game's SwipeDirection. For scripts kept in files, white space and
// new lines separate items too, and '#' starts a comment to the end of the line:
//
//     # level 12, as the first pass plays it
//     3:Left;0:Up;5:Right
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

enum class ScriptDirection { Left = 1, Right = 2, Up = 3, Down = 4 };

struct ScriptSwipe {
    int car = 0;
    ScriptDirection direction = ScriptDirection::Left;
    std::optional<float> wait;

    friend bool operator==(const ScriptSwipe&, const ScriptSwipe&) = default;
};

std::string_view DirectionName(ScriptDirection direction);
std::optional<ScriptDirection> DirectionNamed(std::string_view name);

// Items joined by ';' on one line.
std::string FormatScript(const std::vector<ScriptSwipe>& swipes);

struct ParsedScript {
    std::vector<ScriptSwipe> swipes;
    std::string error;  // empty when the whole text parsed; else what and where

    bool ok() const { return error.empty(); }
};

ParsedScript ParseScript(std::string_view text);

}  // namespace levels
