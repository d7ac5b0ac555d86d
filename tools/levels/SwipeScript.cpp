/*
 * Turns swipes into script text and back. FormatScript writes one compact line; ParseScript walks
 * the text once, skipping separators and comments and cutting out one token at a time, which it
 * splits at the colon and then at an optional '@'. Both go through the same table of direction
 * names. The first bad item ends the parse with a message and no swipes.
 */
#include "tools/levels/SwipeScript.h"

#include <charconv>
#include <cstdlib>

namespace levels {
namespace {

// In the order of ScriptDirection, whose values start at 1: hence the - 1 and + 1 in the lookups
// below.
constexpr std::string_view kNames[] = {"Left", "Right", "Up", "Down"};

bool Separates(char c) { return c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view DirectionName(ScriptDirection direction) { return kNames[static_cast<int>(direction) - 1]; }

std::optional<ScriptDirection> DirectionNamed(std::string_view name)
{
    for (int i = 0; i < 4; ++i)
        if (kNames[i] == name) return static_cast<ScriptDirection>(i + 1);
    return std::nullopt;
}

std::string FormatScript(const std::vector<ScriptSwipe>& swipes)
{
    std::string text;
    for (const auto& swipe : swipes) {
        if (!text.empty()) text += ';';
        text += std::to_string(swipe.car);
        text += ':';
        text += DirectionName(swipe.direction);
        if (swipe.wait) {
            char seconds[32];
            // Writes the shortest digits that identify the float, such as 0.5, with no terminating
            // zero, so the append needs the end pointer.
            const auto printed = std::to_chars(seconds, seconds + sizeof seconds, *swipe.wait);
            text += '@';
            text.append(seconds, printed.ptr);
        }
    }
    return text;
}

ParsedScript ParseScript(std::string_view text)
{
    ParsedScript parsed;
    int line = 1, item = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Does not advance: the newline is itself a separator and is consumed just below. A
        // comment stops short of its newline for the same reason, which keeps the line count
        // right.
        if (c == '\n') {
            ++line;
            item = 0;
        }
        if (Separates(c)) {
            ++at;
            continue;
        }
        if (c == '#') {
            while (at < text.size() && text[at] != '\n') ++at;
            continue;
        }
        // A '#' ends a token too, so "3:Left#note" yields the item "3:Left".
        std::size_t end = at;
        while (end < text.size() && !Separates(text[end]) && text[end] != '#') ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        ++item;
        const auto fail = [&](const std::string& why) {
            parsed.error =
                "line " + std::to_string(line) + ", item " + std::to_string(item) + " \"" + std::string(token) + "\": " + why;
            // Swipes read before the bad item are dropped, so a caller cannot play half a script.
            parsed.swipes.clear();
            return parsed;
        };
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) return fail("should read car:Direction");
        const std::string_view carText = token.substr(0, colon);
        ScriptSwipe swipe;
        // The number must fill the whole text before the colon: "3x" stops early, "+3" is not
        // accepted by from_chars, and "-1" parses but falls to the sign test.
        const auto [carEnd, carError] = std::from_chars(carText.data(), carText.data() + carText.size(), swipe.car);
        if (carText.empty() || carError != std::errc() || carEnd != carText.data() + carText.size() || swipe.car < 0)
            return fail("the car must be its index in decimal");
        std::string_view direction = token.substr(colon + 1);
        if (const std::size_t wait = direction.find('@'); wait != std::string_view::npos) {
            const std::string seconds(direction.substr(wait + 1));
            char* stop = nullptr;
            const float value = std::strtof(seconds.c_str(), &stop);
            if (seconds.empty() || stop != seconds.c_str() + seconds.size() || value < 0)
                return fail("the wait must be a number of seconds");
            swipe.wait = value;
            direction = direction.substr(0, wait);
        }
        const auto named = DirectionNamed(direction);
        if (!named) return fail("the direction must be Left, Right, Up or Down");
        swipe.direction = *named;
        parsed.swipes.push_back(swipe);
    }
    return parsed;
}

}  // namespace levels
