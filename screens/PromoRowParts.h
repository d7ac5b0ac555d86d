#pragma once
// The frame both more-games views share, and what a more-games row and a grid cell are made of: the icon tile (a placeholder until the
// game's own icon arrives), the game's name and the install button.
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/PopupFrame.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
namespace Ads {
class PromoGameRow;
}

namespace Screens {

// The teal popup frame of a more-games view, with its title and close button.
Kit::PopupFrame BuildPromoFrame(engine::GameObject& root, const std::string& title);
// What a view shows in its body when it has no game to list.
engine::GameObject& AddNoGamesNotice(engine::ui::RectTransform& body);
// The icon's tile at `at` (its centre, from the anchor point); returns the icon's own picture,
// hidden until it is loaded.
engine::ui::Image& AddIconTile(engine::ui::RectTransform& parent, engine::Vec2 anchor, engine::Vec2 at, float size);
engine::ui::Text& AddGameName(engine::ui::RectTransform& parent, engine::ui::TextAnchor alignment);
Kit::ButtonParts AddInstallButton(engine::ui::RectTransform& parent, Ads::PromoGameRow& row, float width);

}  // namespace Screens
