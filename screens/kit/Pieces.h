#pragma once
// Smaller pieces of the kit: the coin counter, counters' pills, on/off switches, progress and
// reward bars, badges and the toast. Each builder returns its parts so screens can wire them.
#include <string>

#include "screens/kit/Look.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Screens::Kit {

// A dark pill holding a number (the in-level counters, the coin counter's back).
struct PillParts {
    engine::ui::RectTransform& rect;
    engine::ui::Image& background;
    engine::ui::Text& text;
};
PillParts MakePill(engine::ui::RectTransform& parent, const std::string& name, const std::string& words, float width,
                   Color colour = Hex(0x0B2E59, 0.82f));

// The player's coins: a pill with the coin, the number and a plus, anchored top right.
struct CoinCounterParts {
    engine::ui::RectTransform& root;
    engine::ui::RectTransform& bgRect;
    engine::ui::RectTransform& coinRect;
    engine::ui::RectTransform& textRect;
    engine::ui::RectTransform& addIconRect;
    engine::ui::Text& coinText;
};
CoinCounterParts MakeCoinCounter(engine::ui::RectTransform& parent);

// An on/off switch: a track with a knob that slides right when on.
struct SwitchParts {
    engine::ui::RectTransform& rect;
    engine::ui::Toggle& toggle;
    engine::ui::Image& track;
    engine::ui::RectTransform& knob;
};
inline constexpr Color kSwitchOn = Palette::Green;
inline constexpr Color kSwitchOff = Palette::Track;
inline constexpr float kSwitchKnobTravel = 24.f;  // the knob's distance from the middle
SwitchParts MakeSwitch(engine::ui::RectTransform& parent, const std::string& name);
// Shows a state at once, as the switch animation ends.
void ShowSwitch(const SwitchParts& parts, bool on);

// A bar that fills from the left (theme progress, countdowns).
struct BarParts {
    engine::ui::RectTransform& rect;
    engine::ui::Image& fill;  // a horizontal fill: set its fill amount
};
BarParts MakeProgressBar(engine::ui::RectTransform& parent, const std::string& name, Color fillColour = Palette::Yellow);

// The multiplier bar of the level-complete reward: bands from x1 at the ends to x4 in the
// middle, and the arrow that swings over them.
struct RewardBarParts {
    engine::ui::RectTransform& rect;
    engine::ui::RectTransform& arrow;  // move it along x, from -arrowReach to +arrowReach
};
// `arrowReach`: the arrow's anchored x at the bar's right end (0: half the bar's width).
RewardBarParts MakeRewardBar(engine::ui::RectTransform& parent, const std::string& name, float arrowReach = 0.f);

// A red badge with a small number or word.
engine::ui::RectTransform& MakeBadge(engine::ui::RectTransform& parent, const std::string& words);

// The toast's look on its template's root: a dark pill low on the screen whose first child is
// the message. It fades in, stays, fades out, then removes itself (ToastManager).
void BuildToast(engine::GameObject& root);

}  // namespace Screens::Kit
