/*
 * Turns the text of a swipe script into a list of swipes in the order written, or into one message
 * about the first item that cannot be read. The parser cuts the text into items, splits each at
 * its first colon and then at an optional @, and looks the direction up by name. It is all or
 * nothing: a fault in a late item discards the swipes read before it.
 */
#include "assembly/SwipeScript.h"

#include <cstdlib>

namespace GamePlay {

namespace {

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<SwipeDirection> DirectionNamed(const std::string& name)
{
    for (auto d : {SwipeDirection::Left, SwipeDirection::Right, SwipeDirection::Up, SwipeDirection::Down})
        if (name == ToString(d)) return d;
    return std::nullopt;
}

}  // namespace

// problem is written only on failure, so pass it in empty: a blank script also returns an empty
// list.
std::vector<ScriptedSwipe> ParseSwipeScript(const std::string& text, std::string& problem)
{
    std::vector<ScriptedSwipe> script;
    std::string rest = text;
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = rest.find_first_of(";,", start);
        const std::string item = Trim(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // After the last item start becomes size + 1, which ends the loop. For "1:Up;" the empty
        // tail is still visited at start 5 and skipped below.
        start = end == std::string::npos ? rest.size() + 1 : end + 1;
        if (item.empty()) continue;
        ScriptedSwipe swipe;
        const auto colon = item.find(':');
        if (colon == std::string::npos) {
            problem = "swipe \"" + item + "\" should read car:Direction";
            return {};
        }
        swipe.car = Trim(item.substr(0, colon));
        std::string direction = Trim(item.substr(colon + 1));
        if (const auto at = direction.find('@'); at != std::string::npos) {
            const std::string seconds = Trim(direction.substr(at + 1));
            char* stop = nullptr;
            const float wait = std::strtof(seconds.c_str(), &stop);
            // The range is tested in negated form so that NaN, which strtof can return, fails too.
            // The number must fill the text: "0.4s" stops at the s and is refused.
            if (seconds.empty() || !stop || *stop != '\0' || !(wait >= 0.f && wait <= kMaxWaitSeconds)) {
                problem = "swipe \"" + item + "\" has a wait that is not a number of seconds from 0 to " +
                          std::to_string(static_cast<int>(kMaxWaitSeconds));
                return {};
            }
            swipe.wait = wait;
            direction = Trim(direction.substr(0, at));
        }
        const auto named = DirectionNamed(direction);
        if (swipe.car.empty() || !named) {
            problem = "swipe \"" + item + "\" needs a car name and one of Left, Right, Up, Down";
            return {};
        }
        swipe.direction = *named;
        if (script.size() == kMaxSwipes) {
            problem = "the script holds more than " + std::to_string(kMaxSwipes) + " swipes";
            return {};
        }
        script.push_back(swipe);
    }
    return script;
}

}  // namespace GamePlay
