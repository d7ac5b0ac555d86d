#pragma once
// Steps the level-end popups of the theme reward (a theme, or coins when no theme is left) and
// the rent popups share: the level or challenge text and the counter moving on, the interstitial
// preload, and the bar that fills to 100 % and reveals what was behind the question mark.
#include <string>

#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Screens::ThemeRewardSteps {

// The bar's start: one completion short of the reward.
inline constexpr float kFillStart = 0.875f;

// "LEVEL " and the next level's number (the level number moves on), or "CHALLENGE " and the
// challenge's (the next challenge is set up). Other modes are out of range.
void SetLevelTextAndAdvance(engine::ui::Text* levelText);
// Loads an interstitial for a later show point, unless the number in play is small and odd.
void PreloadInterstitial();
// "87%": the fill rounded down, or up while filling.
std::string Percent(float fill, bool roundUp);
// Fills the bar from `from` to full in 0.3 s; then the question mark fades out and the item shows.
engine::tween::Tween FillAndReveal(engine::ui::Image& fill, engine::ui::Text* percent, float from, engine::GameObject* question,
                                   engine::GameObject* item);

}  // namespace Screens::ThemeRewardSteps
