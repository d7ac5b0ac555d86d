/*
 * Describes the look of words as plain values and writes them onto text components. Each style
 * function returns a fresh copy, so a caller can alter a colour or alignment before applying it
 * without affecting others. A label is a stretched element whose text goes through the same
 * applying step.
 */
#include "screens/kit/Typography.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UIElement.h"

namespace Screens::Kit {

namespace ui = engine::ui;

namespace Styles {

TextStyle Header()
{
    TextStyle s;
    s.font = Type::Title;
    s.size = Type::Header;
    s.color = Palette::White;
    s.outline = Palette::Navy;
    s.outlineWidth = Type::OutlineWidth;
    s.shadow = Hex(0x000000, 0.3f);
    s.shadowOffset = {0.f, -3.f};
    return s;
}

TextStyle Title(int size)
{
    // Starts from the header style, so a change to its navy outline or shadow reaches titles too.
    // From Type::Big upwards the outline is 4 wide.
    TextStyle s = Header();
    s.size = size;
    s.outlineWidth = size >= Type::Big ? 4.f : Type::OutlineWidth;
    return s;
}

TextStyle ButtonLabel(Color button, int size)
{
    TextStyle s;
    s.font = Type::Title;
    s.size = size;
    s.color = Palette::White;
    // The outline is a darker shade of the button's own colour, so it follows any new button
    // colour.
    s.outline = Darker(button, kOutlineShade);
    s.outlineWidth = Type::ButtonOutlineWidth;
    return s;
}

// Sentences are the struct's defaults, so changing a default changes them and any style that
// leaves that field unset.
TextStyle Body() { return TextStyle{}; }

TextStyle Counter()
{
    TextStyle s;
    s.font = Type::Title;
    s.size = Type::Counter;
    s.color = Palette::White;
    return s;
}

TextStyle Caption(Color color)
{
    TextStyle s;
    s.font = Type::Title;
    s.size = Type::Small;
    s.color = color;
    return s;
}

}  // namespace Styles

void ApplyStyle(ui::Text& text, const TextStyle& style)
{
    text.font = style.font;
    text.fontSize = style.size;
    text.SetColor(style.color);
    text.alignment = style.alignment;
    text.raycastTarget = false;
    engine::GameObject& go = text.gameObject();
    // An outline needs both width and some opacity. One already on the object is reused, so
    // styling a text twice does not stack a second outline, and the shadow below works the same
    // way.
    if (style.outlineWidth > 0.f && style.outline.a > 0.f) {
        auto* outline = go.GetComponent<ui::Outline>();
        if (!outline) outline = &go.AddComponent<ui::Outline>();
        outline->effectColor = style.outline;
        outline->width = style.outlineWidth;
    }
    if (style.shadow.a > 0.f) {
        auto* shadow = go.GetComponent<ui::Shadow>();
        if (!shadow) shadow = &go.AddComponent<ui::Shadow>();
        shadow->effectColor = style.shadow;
        shadow->effectDistance = style.shadowOffset;
    }
}

ui::Text& Label(ui::RectTransform& parent, const std::string& name, const std::string& words, const TextStyle& style,
                engine::Vec4 margins)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::Stretch(rect, margins);
    auto& text = rect.gameObject().AddComponent<ui::Text>();
    text.SetText(words);
    ApplyStyle(text, style);
    return text;
}

}  // namespace Screens::Kit
