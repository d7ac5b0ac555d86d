#pragma once
// The kit's text styles and the labels made with them. Titles and numbers are League Spartan,
// sentences Quicksand; white words get a darker outline so they read on any colour.
#include <string>

#include "platform/ui/Text.h"
#include "screens/kit/Look.h"

namespace engine::ui {
class RectTransform;
}

namespace Screens::Kit {

struct TextStyle {
    const char* font = Type::Body;
    int size = Type::BodyText;
    Color color = Palette::Ink;
    Color outline = engine::ui::colors::Clear;
    float outlineWidth = 0.f;
    Color shadow = engine::ui::colors::Clear;
    Vec2 shadowOffset{0.f, -2.f};
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;
};

namespace Styles {
// A popup's title on its header: white, outlined in navy.
TextStyle Header();
// Large white numbers and words over the board or a coloured band.
TextStyle Title(int size = Type::Big);
// The word on a button of this colour.
TextStyle ButtonLabel(Color button, int size = Type::Button);
// Sentences on a panel.
TextStyle Body();
// Numbers on the dark pills of counters.
TextStyle Counter();
// Small words under pictures.
TextStyle Caption(Color color = Palette::Ink);
}  // namespace Styles

void ApplyStyle(engine::ui::Text& text, const TextStyle& style);
// A label filling `parent`, inset by `margins` (left, bottom, right, top); it never takes the
// pointer, so a press goes to the control beneath.
engine::ui::Text& Label(engine::ui::RectTransform& parent, const std::string& name, const std::string& words,
                        const TextStyle& style, engine::Vec4 margins = engine::Vec4{0.f});

}  // namespace Screens::Kit
