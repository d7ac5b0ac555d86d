/*
 * Builds the small pieces that popups are put together from: icon discs, sentences, picture
 * buttons, scrolling lists and a loading sign. The builders hang new elements under the parent
 * they are given, set anchors, pivots and sizes, and return references to what they made. CentreAt
 * and Silence instead adjust something that already exists. No state is kept between calls.
 */
#include "screens/HomePopupParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/PopupParts.h"
#include "screens/RotateZ.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;

// Uses the size `rect` already has, so the size must be set before the call. With the pivot in the
// middle, a 72 wide element at x 100 covers 64 to 136.
void CentreAt(ui::RectTransform& rect, Vec2 anchor, Vec2 at)
{
    ui::PlaceAt(rect, anchor, at, rect.size());
    rect.SetPivot({0.5f, 0.5f});
}

// Returns the icon's image, not the disc's. `y` counts downwards, hence the minus, and the icon
// takes 0.58 of the disc: about 65 units at the default 112.
ui::Image& AddIconDisc(ui::RectTransform& parent, Kit::Icon icon, Kit::Color iconColour, Kit::Color discColour, float y,
                       float diameter)
{
    auto& badge = ui::CreateElement("Picture", &parent);
    ui::PlaceAt(badge, {0.5f, 1.f}, {0.f, -y}, Vec2{diameter});
    badge.SetPivot({0.5f, 0.5f});
    auto& disc = badge.gameObject().AddComponent<ui::Image>();
    disc.sprite = Kit::Sprites::Round();
    disc.SetColor(discColour);
    disc.raycastTarget = false;
    auto& mark = AddPicture(badge, "Icon", Kit::Sprites::IconSprite(icon), {0.5f, 0.5f}, {0.f, 0.f}, Vec2{diameter * 0.58f});
    mark.rectTransform().SetPivot({0.5f, 0.5f});
    mark.SetColor(iconColour);
    return mark;
}

ui::Text& AddSentence(ui::RectTransform& parent, const std::string& words, float y, float height)
{
    auto& box = ui::CreateElement("Sentence", &parent);
    // Anchored to both top corners with a width delta of 0, the box follows the parent's width
    // while its height stays fixed.
    box.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    box.SetPivot({0.5f, 1.f});
    box.SetSizeDelta({0.f, height});
    box.SetAnchoredPosition({0.f, -y});
    auto& text = box.gameObject().AddComponent<ui::Text>();
    text.SetText(words);
    Kit::ApplyStyle(text, Kit::Styles::Body());
    text.raycastTarget = false;
    return text;
}

Kit::ButtonParts MakePictureButton(ui::RectTransform& parent, const std::string& name, Kit::ButtonKind kind,
                                   const ui::Sprite& picture, const std::string& words, float width, bool tintPicture)
{
    Kit::ButtonParts parts = Kit::MakeButton(parent, name, kind, words, width);
    // The picture starts 30 from the left of the face and is 46 wide; with a gap of 8 the label's
    // left offset becomes 84.
    constexpr float size = 46.f;
    auto& image = AddPicture(parts.face, "Picture", picture, {0.f, 0.5f}, {30.f, 0.f}, Vec2{size});
    image.rectTransform().SetPivot({0.f, 0.5f});
    if (tintPicture) {
        // The picture keeps its own colour; only a shadow in a darker shade of the button's colour
        // is added.
        auto& shade = image.gameObject().AddComponent<ui::Shadow>();
        shade.effectColor = Kit::Darker(Kit::ColourOf(kind), Kit::kOutlineShade);
        shade.effectDistance = {0.f, -2.5f};
    }
    parts.icon = &image;
    // The words share what the picture leaves.
    if (parts.label) parts.label->rectTransform().SetOffsetMin({30.f + size + 8.f, parts.label->rectTransform().offsetMin().y});
    return parts;
}

ScrollList MakeScrollList(ui::RectTransform& parent, const std::string& name)
{
    auto& viewport = ui::CreateElement(name, &parent);
    ui::Stretch(viewport);
    // The view port catches the drag wherever the rows leave room.
    auto& catcher = viewport.gameObject().AddComponent<ui::Image>();
    catcher.SetColor(ui::colors::Clear);
    viewport.gameObject().AddComponent<ui::RectMask>().softness = 12.f;
    auto& scroll = viewport.gameObject().AddComponent<ui::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ui::ScrollRect::MovementType::Elastic;
    auto& content = ui::CreateElement("Content", &viewport);
    // Pinned to the top with its pivot there, the content grows downwards as rows are added.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    content.SetSizeDelta({0.f, 0.f});
    content.gameObject().AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    scroll.viewport = &viewport;
    return {viewport, content, scroll};
}

// Returns the whole loader, so the caller can hide or remove it as one. The arrow ends 12 below
// the middle (30 up, 84 tall) and the words begin 32 below it (50 down, 36 tall).
engine::GameObject& AddLoader(ui::RectTransform& parent)
{
    auto& loader = ui::CreateElement("Loader", &parent);
    ui::Stretch(loader);
    auto& spinner =
        AddPicture(loader, "Spinner", Kit::Sprites::IconSprite(Kit::Icon::Reset), {0.5f, 0.5f}, {0.f, 30.f}, Vec2{84.f});
    spinner.rectTransform().SetPivot({0.5f, 0.5f});
    spinner.SetColor(Kit::Palette::DeepBlue);
    spinner.gameObject().AddComponent<RotateZ>().speed = 220.f;
    auto& words = ui::CreateElement("Words", &loader);
    ui::PlaceAt(words, {0.5f, 0.5f}, {0.f, -50.f}, {300.f, 36.f});
    words.SetPivot({0.5f, 0.5f});
    Kit::Label(words, "Text", "Loading...", Kit::Styles::Caption(Kit::Palette::Muted));
    return loader.gameObject();
}

// A button without a KitButton is left as it is.
void Silence(ui::Button& button)
{
    if (auto* feel = button.GetComponent<Kit::KitButton>()) feel->sound.clear();
}

}  // namespace Screens
