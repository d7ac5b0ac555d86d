#pragma once
// The stores tell the screens that show their values to refresh, without knowing the screens:
// a screen that shows coins or the level number sets the matching hook while it exists.
#include <functional>

namespace Manager {

struct UiRefresh {
    static inline std::function<void()> coinText;       // the coin counter's text
    static inline std::function<void(int)> coinFlight;  // the coin-flight animation, with the coins added
    static inline std::function<void()> homeLevelText;  // the home screen's level text
};

}  // namespace Manager
