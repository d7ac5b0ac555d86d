/*
 * Builds the overlays' panels, labels, buttons and badges by adding components to elements the
 * caller has made. Pictures and labels switch raycastTarget off, while each button keeps one image
 * that takes the pointer. The buttons and the badge read sizeDelta, so the element needs its fixed
 * size before the call. Both kinds of button attach AdButtonFeedback, whose Update follows the
 * Button on the same object.
 */
#include "platform/ads/AdWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdSprites.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace engine::ads {
namespace {

constexpr float kEdge = 6.f;

}  // namespace

ui::RectTransform& Element(const std::string& name, ui::RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size)
{
    ui::RectTransform& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, anchor, position, size);
    return rect;
}

ui::Image& RoundedImage(ui::RectTransform& rect, ui::Color color, float radius)
{
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = AdSprites::Rounded();
    image.type = ui::Image::Type::Sliced;
    // The floor of 0.5 keeps a zero radius from dividing by zero and a negative one from turning
    // the multiplier negative. A radius of 22 gives about 2.9.
    image.pixelsPerUnitMultiplier = AdSprites::kRoundedRadius / std::max(radius, 0.5f);
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

ui::Image& Picture(ui::RectTransform& rect, const ui::Sprite& sprite, ui::Color color)
{
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = sprite;
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(ui::RectTransform& rect, const std::string& text, const char* font, int size, ui::Color color,
                ui::TextAnchor alignment, ui::FontStyle style)
{
    auto& label = rect.gameObject().AddComponent<ui::Text>();
    label.SetText(text);
    label.font = font;
    label.fontSize = size;
    label.fontStyle = style;
    label.alignment = alignment;
    label.SetColor(color);
    label.raycastTarget = false;
    return label;
}

ui::Button& PillButton(ui::RectTransform& rect, const std::string& label, ui::Color face, ui::Color edge, int fontSize)
{
    const float radius = rect.sizeDelta().y * 0.5f;
    ui::Image& edgeImage = RoundedImage(rect, edge, radius);
    // RoundedImage has just switched this off. The edge image spans the whole pill, so it takes
    // the pointer for the face and label above it.
    edgeImage.raycastTarget = true;

    ui::RectTransform& faceRect = ui::CreateElement("Face", &rect);
    // The face stops 6 dp above the bottom, where the edge colour shows. AdButtonFeedback writes
    // these offsets again in each Update, so it must get the same kEdge.
    ui::Stretch(faceRect, {0.f, kEdge, 0.f, 0.f});
    ui::Image& faceImage = RoundedImage(faceRect, face, radius);
    // A lighter top half gives the face a little depth.
    ui::RectTransform& gloss = ui::CreateElement("Gloss", &faceRect);
    ui::Stretch(gloss, {6.f, rect.sizeDelta().y * 0.45f, 6.f, 4.f});
    RoundedImage(gloss, ui::Color{1.f, 1.f, 1.f, 0.12f}, radius);

    ui::RectTransform& text = ui::CreateElement("Label", &faceRect);
    ui::Stretch(text, {8.f, 2.f, 8.f, 0.f});
    Label(text, label, kTitleFont, fontSize, palette::kWhite);

    auto& button = rect.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &faceImage;
    auto& feedback = rect.gameObject().AddComponent<AdButtonFeedback>();
    feedback.face = &faceRect;
    feedback.edge = kEdge;
    return button;
}

ui::Button& IconButton(ui::RectTransform& rect, const ui::Sprite& icon, ui::Color back, float iconShare)
{
    // Added here and not through Picture, which would switch raycastTarget off and leave the
    // button nothing to catch the pointer.
    auto& circle = rect.gameObject().AddComponent<ui::Image>();
    circle.sprite = AdSprites::Circle();
    circle.SetColor(back);
    ui::RectTransform& mark = ui::CreateElement("Icon", &rect);
    ui::PlaceAt(mark, {0.5f, 0.5f}, {0.f, 0.f}, rect.sizeDelta() * iconShare);
    Picture(mark, icon);
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    button.colors.pressed = {0.7f, 0.7f, 0.7f, 1.f};
    // No face is set, so the feedback scales the button and moves nothing.
    rect.gameObject().AddComponent<AdButtonFeedback>();
    return button;
}

void AdBadge(ui::RectTransform& rect, bool testAd, int fontSize)
{
    RoundedImage(rect, palette::kYellow, std::min(rect.sizeDelta().y * 0.5f, 10.f));
    ui::RectTransform& text = ui::CreateElement("Label", &rect);
    ui::Stretch(text, {4.f, 0.f, 4.f, 0.f});
    Label(text, testAd ? "Test Ad" : "Ad", kTitleFont, fontSize, palette::kInk);
}

void AdButtonFeedback::Update()
{
    auto* button = GetComponent<ui::Button>();
    const bool pressed = button && button->isPressed();
    const float dt = Time::deltaTime();
    // Ease out towards the target: quick to press, a little slower back.
    const float target = pressed ? 0.95f : 1.f;
    // Covers a share of the remaining distance: at 60 frames a second half of it per frame when
    // pressed (30 / 60), about 23% on release (14 / 60). The cap at 1 keeps a long frame from
    // overshooting the target.
    scale_ += (target - scale_) * std::min(1.f, dt * (pressed ? 30.f : 14.f));
    time_ += dt;
    // The pulse swings 3.5% each way, about once every 1.2 seconds (2 pi / 5.2), and pauses while
    // the button is pressed.
    const float pulseScale = pulse && !pressed ? 1.f + 0.035f * std::sin(time_ * 5.2f) : 1.f;
    transform().SetLocalScale(Vec3{scale_ * pulseScale, scale_ * pulseScale, 1.f});
    if (ui::RectTransform* f = face.get()) {
        // With an edge of 6, a press lowers the bottom offset from 6 to 1 and the top from 0 to
        // -5: the face drops 5 dp and keeps its height.
        f->SetOffsetMin({0.f, pressed ? 1.f : edge});
        f->SetOffsetMax({0.f, pressed ? -(edge - 1.f) : 0.f});
    }
}

}  // namespace engine::ads
