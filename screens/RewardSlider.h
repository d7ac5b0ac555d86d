#pragma once
// What the level-complete and boss-complete popups share: the swinging multiplier arrow over the
// bonus bands, and the counters that count coins up.
#include <functional>
#include <string>

#include "platform/tween/Tween.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

inline constexpr float kArrowReach = 260.f;

// The multiplier under the arrow at horizontal position x: 5 only at the very centre, then 4, 3,
// 2 and 1 in bands of 65 to either side.
int MultiplierAt(float x);

// Puts the arrow at the left end and swings it to the right and back for ever, in 0.7 s each way
// with an in-out sine; `onStep` runs after every step.
engine::tween::Tween SwingArrow(engine::ui::RectTransform& arrow, std::function<void()> onStep);

// Counts `text` from `from` to `to` in `seconds` at a steady pace, each step shown as "+" and the
// value.
engine::tween::Tween CountCoins(engine::ui::Text& text, int from, int to, float seconds = 0.4f);

}  // namespace Screens
