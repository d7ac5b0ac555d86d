#pragma once
// Pieces the theme popups share (theme reward, coins instead, rent offer, rent ended): painted
// header words, a theme's showcase (its card picture and name on a light well), the confirmation
// that takes a reward button's place once the reward is paid, the popup's animator that plays
// both the entry's steps and that hand-over, and the row of buttons that leaves the popup.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/Sprite.h"
#include "screens/PopupParts.h"
#include "themes/ShopItemData.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

// Big yellow words outlined in navy ("NEW ROAD!"), 330 x 77 at the reference.
engine::ui::Sprite HeaderWords(const std::string& name, const std::string& words);

struct ThemeShowcase {
    engine::ui::RectTransform& rect;
    engine::ui::Image& icon;
    engine::ui::Text& name;
};
// A light well with a theme's picture and its name under it; `size` is the well's.
ThemeShowcase AddThemeShowcase(engine::ui::RectTransform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                               engine::Vec2 size);
void ShowTheme(const ThemeShowcase& showcase, const ThemeSelection::ShopItemData& entry);
void ShowTheme(engine::ui::Image* icon, engine::ui::Text* name, const ThemeSelection::ShopItemData& entry);

// A green pill with a tick and a few words, hidden until a reward is paid.
engine::ui::RectTransform& AddConfirmation(engine::ui::RectTransform& parent, const std::string& name, const std::string& words,
                                           float width);

// The popup's animator: once on opening, the entry clip calls the controller's operations at
// their times; whenever `trigger` fires, the object at `rewardButton` (a path from the root)
// gives way to the one at `confirmation`, and the operations of `onPayoff` run.
engine::Animator& AddEntryAndPayoff(engine::GameObject& root, const std::vector<std::pair<float, std::string>>& entry,
                                    const std::string& trigger, const std::string& rewardButton, const std::string& confirmation,
                                    const std::vector<std::string>& onPayoff = {});

// Next (in blue, the video is the main action here), the theme shop and home.
LeaveRow AddThemeLeaveRow(engine::ui::RectTransform& body, const std::string& mainName, const std::string& mainWords);

}  // namespace Screens
