#pragma once
// Pieces the home screen's popups share: a picture on a soft disc, a sentence across the body,
// a button that leads with a picture, and silencing a button whose action plays its own click.
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Sprite.h"
#include "screens/kit/Art.h"
#include "screens/kit/Buttons.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace Screens {

// A disc of `discColour` with the icon on it, at `at` from the top of `parent` (its centre).
engine::ui::Image& AddIconDisc(engine::ui::RectTransform& parent, Kit::Icon icon, Kit::Color iconColour, Kit::Color discColour,
                               float y, float diameter = 112.f);
// Sentences across `parent`, their box's top `y` below the top of `parent`.
engine::ui::Text& AddSentence(engine::ui::RectTransform& parent, const std::string& words, float y, float height);
// A button with a picture before its words (the coin of a price, an icon of what it opens).
Kit::ButtonParts MakePictureButton(engine::ui::RectTransform& parent, const std::string& name, Kit::ButtonKind kind,
                                   const engine::ui::Sprite& picture, const std::string& words, float width,
                                   bool tintPicture = false);
// The kit's click stays off: the button's action plays the click itself.
void Silence(engine::ui::Button& button);
// A list that scrolls up and down inside `parent`: a clipping view port filling it and the
// content the rows go under, sized to them (the caller adds the content's layout group).
struct ScrollList {
    engine::ui::RectTransform& viewport;
    engine::ui::RectTransform& content;
    engine::ui::ScrollRect& scroll;
};
ScrollList MakeScrollList(engine::ui::RectTransform& parent, const std::string& name);
// A turning arrow and "Loading..." in the middle of `parent`: what shows while a list builds.
engine::GameObject& AddLoader(engine::ui::RectTransform& parent);

// Places `rect` with its centre at `at` from the anchor point of its parent.
void CentreAt(engine::ui::RectTransform& rect, engine::Vec2 anchor, engine::Vec2 at);

}  // namespace Screens
