/*
 * Builds small UI pieces in code as trees of elements. Apart from the toast, which dresses an
 * object it is given, each builder creates a root under `parent`, hangs images and text on it, and
 * returns references to what its caller will drive. RegisterArt runs first in each builder, before
 * a sprite or rounded corner is asked for. Only the coin counter and the toast place themselves;
 * the other pieces get a size and are positioned by the caller. Later siblings are drawn over
 * earlier ones, and the overlaps here depend on that order.
 */
#include "screens/kit/Pieces.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIElement.h"
#include "screens/ToastManager.h"
#include "screens/kit/Art.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"

namespace Screens::Kit {

namespace ui = engine::ui;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Adds a sprite as a child of `parent` at a fixed size. Raycasts are off, so a press on the
// picture goes through to whatever lies under it. The returned image can still be restyled, as
// MakeProgressBar does with its fill.
ui::Image& Picture(ui::RectTransform& parent, const std::string& name, const engine::ui::Sprite& sprite, Vec2 anchor, Vec2 at,
                   Vec2 size)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, anchor, at, size);
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

}  // namespace

PillParts MakePill(ui::RectTransform& parent, const std::string& name, const std::string& words, float width, Color colour)
{
    RegisterArt();
    auto& rect = ui::CreateElement(name, &parent);
    rect.SetSizeDelta({width, Size::Pill});
    auto& background = rect.gameObject().AddComponent<ui::Image>();
    // A corner radius of half the height turns both ends into half circles, whatever the width.
    RoundCorners(background, Size::Pill / 2);
    background.SetColor(colour);
    background.raycastTarget = false;
    ui::Text& text = Label(rect, "Text", words, Styles::Counter(), {18.f, 0.f, 18.f, 0.f});
    return {rect, background, text};
}

CoinCounterParts MakeCoinCounter(ui::RectTransform& parent)
{
    RegisterArt();
    auto& root = ui::CreateElement("CoinCounter", &parent);
    ui::PlaceAt(root, {1.f, 1.f}, {-Size::Margin, -Size::Margin}, {190.f, Size::Pill});
    // The pill sits right of the coin, which overlaps its left end.
    PillParts pill = MakePill(root, "Background", "0", 160.f);
    // MakePill only sized the pill, so it is placed here. Flush with the right of the 190-unit
    // root it covers 30 to 190, while the coin covers 0 to 60, an overlap of 30.
    ui::PlaceAt(pill.rect, {1.f, 0.5f}, {0.f, 0.f}, {160.f, Size::Pill});
    // Replaces the even margins from MakePill. 34 on the left clears the 30 units under the coin;
    // 50 on the right clears the plus, which needs 38 and its inset of 8. The number keeps 160 -
    // 34 - 50 = 76 units.
    ui::Stretch(pill.text.rectTransform(), {34.f, 0.f, 50.f, 0.f});
    pill.text.alignment = ui::TextAnchor::MiddleCenter;
    pill.text.rectTransform().gameObject().SetName("CoinText");
    // Created after the pill so that it is drawn on top of it.
    auto& coin = Picture(root, "Coin", Sprites::Coin(), {0.f, 0.5f}, {0.f, 0.f}, {60.f, 60.f});
    auto& plus = ui::CreateElement("AddIcon", &pill.rect);
    ui::PlaceAt(plus, {1.f, 0.5f}, {-8.f, 0.f}, {38.f, 38.f});
    auto& disc = plus.gameObject().AddComponent<ui::Image>();
    disc.sprite = Sprites::Round();
    disc.SetColor(Palette::Green);
    disc.raycastTarget = false;
    Picture(plus, "Plus", Sprites::IconSprite(Icon::Plus), {0.5f, 0.5f}, {0.f, 0.f}, {22.f, 22.f});
    // The values must follow the member order of CoinCounterParts. Five of them have the same
    // type, so two swapped by mistake would still compile.
    return {root, pill.rect, coin.rectTransform(), pill.text.rectTransform(), plus, pill.text};
}

SwitchParts MakeSwitch(ui::RectTransform& parent, const std::string& name)
{
    RegisterArt();
    auto& rect = ui::CreateElement(name, &parent);
    rect.SetSizeDelta({104.f, 56.f});
    auto& track = rect.gameObject().AddComponent<ui::Image>();
    RoundCorners(track, 28.f);
    // The switch is built looking on, knob included, but the toggle's own value is not set here.
    // Call ShowSwitch to bring the look in line with the real state.
    track.SetColor(kSwitchOn);
    auto& toggle = rect.gameObject().AddComponent<ui::Toggle>();
    // With no transition the toggle never tints anything itself; colour and knob are left to
    // ShowSwitch and the caller's animation.
    toggle.transition = ui::Selectable::Transition::None;
    auto& knob = ui::CreateElement("Knob", &rect);
    // At 24 from the middle the 46-unit knob reaches 24 + 23 = 47 of the track's half width of 52.
    // The gap of 5 equals the one above and below it, (56 - 46) / 2.
    ui::PlaceAt(knob, {0.5f, 0.5f}, {kSwitchKnobTravel, 0.f}, {46.f, 46.f});
    auto& face = knob.gameObject().AddComponent<ui::Image>();
    face.sprite = Sprites::Round();
    // Presses pass through the knob to the track, whose raycasts stay on for the toggle.
    face.raycastTarget = false;
    auto& shade = knob.gameObject().AddComponent<ui::Shadow>();
    shade.effectColor = Hex(0x000000, 0.25f);
    shade.effectDistance = {0.f, -3.f};
    return {rect, toggle, track, knob};
}

// Changes the look only: the toggle's value is neither read nor written, so the caller passes the
// state to show.
void ShowSwitch(const SwitchParts& parts, bool on)
{
    parts.knob.SetAnchoredPosition({on ? kSwitchKnobTravel : -kSwitchKnobTravel, 0.f});
    parts.track.SetColor(on ? kSwitchOn : kSwitchOff);
}

BarParts MakeProgressBar(ui::RectTransform& parent, const std::string& name, Color fillColour)
{
    RegisterArt();
    auto& rect = ui::CreateElement(name, &parent);
    // The well is a little larger than the bar so the fill sits inside a rim.
    rect.SetSizeDelta({Sprites::kBarWidth + 8.f, Sprites::kBarHeight + 8.f});
    auto& well = rect.gameObject().AddComponent<ui::Image>();
    RoundCorners(well, (Sprites::kBarHeight + 8.f) / 2);
    well.SetColor(Hex(0x0B2E59, 0.35f));
    well.raycastTarget = false;
    auto& fill = Picture(rect, "Fill", Sprites::BarFill(), {0.5f, 0.5f}, {0.f, 0.f}, {Sprites::kBarWidth, Sprites::kBarHeight});
    // Filled mode crops the sprite by the fill amount instead of stretching it, and horizontal
    // origin 0 is the left end. The amount is left for the caller to set.
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetColor(fillColour);
    return {rect, fill};
}

RewardBarParts MakeRewardBar(ui::RectTransform& parent, const std::string& name, float arrowReach)
{
    RegisterArt();
    // Bands of the arrow's swing, outer to inner on each side: x1, x2, x3, and x4 across the
    // middle, in eighths of the width.
    struct Band {
        int multiplier;
        float eighths;
        Color colour;
    };
    // The eighths must add up to 8, or the bands would fall short of the strip or run past it.
    // Here 1+1+1+2+1+1+1 = 8, which gives 54 units to a single band and 108 to x4.
    const Band bands[] = {{1, 1, Hex(0x78909C)},  {2, 1, Palette::SkyBlue}, {3, 1, Palette::Green}, {4, 2, Palette::Orange},
                          {3, 1, Palette::Green}, {2, 1, Palette::SkyBlue}, {1, 1, Hex(0x78909C)}};
    constexpr float width = 432.f, height = 52.f, radius = 14.f;
    auto& rect = ui::CreateElement(name, &parent);
    rect.SetSizeDelta({width, height + 34.f});
    auto& strip = ui::CreateElement("Bands", &rect);
    ui::PlaceAt(strip, {0.5f, 0.f}, {0.f, 0.f}, {width, height});
    // The two end bands are rounded on the outside only: they reach under their neighbours,
    // which are drawn after them.
    std::vector<std::pair<std::size_t, float>> order;  // band, left edge
    float x = 0.f;
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        // Left edges are summed while the bands still run left to right: 0, 54, 108, 162, 270,
        // 324, 378. Each pair keeps its edge through the reordering below.
        order.emplace_back(i, x);
        x += width * bands[i].eighths / 8.f;
    }
    // Brings the end bands to the front and keeps the rest in order: 0, 6, 1, 2, 3, 4, 5. Created
    // first, the ends are drawn beneath their neighbours.
    std::stable_partition(order.begin(), order.end(),
                          [&](const auto& o) { return o.first == 0 || o.first + 1 == std::size(bands); });
    for (const auto& [i, left] : order) {
        const Band& b = bands[i];
        const bool first = i == 0, last = i + 1 == std::size(bands);
        const float w = width * b.eighths / 8.f;
        // Names repeat on both sides (only X4 is unique) and child order is not left to right, so
        // neither identifies a band by position.
        auto& cell = ui::CreateElement("X" + std::to_string(b.multiplier), &strip);
        // Both ends are 54 + 14 = 68 wide. The first covers 0 to 68, and the last starts 14 early
        // to cover 364 to 432, so their inner rounded corners are hidden.
        ui::PlaceAt(cell, {0.f, 0.5f}, {first || last ? left - (last ? radius : 0.f) : left, 0.f},
                    {w + (first || last ? radius : 0.f), height});
        auto& image = cell.gameObject().AddComponent<ui::Image>();
        image.raycastTarget = false;
        image.SetColor(b.colour);
        if (first || last) RoundCorners(image, radius);
        // The margin leaves out the 14 hidden units, which centres an end band's label on the 54
        // that show.
        Label(cell, "Label", "x" + std::to_string(b.multiplier), Styles::ButtonLabel(b.colour, Type::Small),
              {first  ? 0.f
               : last ? radius
                      : 0.f,
               0.f, first ? radius : 0.f, 0.f});
    }
    // The arrow points down onto the bands from above. It moves on a track scaled so that its
    // anchored x runs from -arrowReach to +arrowReach over the bar.
    auto& track = ui::CreateElement("ArrowTrack", &rect);
    // With an arrowReach of 108 the scale is 216 / 108 = 2, so an anchored x of 108 lands 216 from
    // the middle, at the bar's right end. Zero or less keeps a scale of 1 and avoids dividing by
    // zero.
    const float scale = arrowReach > 0.f ? width / 2.f / arrowReach : 1.f;
    ui::PlaceAt(track, {0.5f, 0.f}, {0.f, height - 6.f}, {width / scale, 38.f});
    track.transform().SetLocalScale({scale, scale, 1.f});
    auto& arrow = ui::CreateElement("Arrow", &track);
    // Dividing by the scale cancels the track's, so the arrow shows at 38 units for any reach.
    ui::PlaceAt(arrow, {0.5f, 0.f}, {0.f, 0.f}, {38.f / scale, 38.f / scale});
    auto& pointer = arrow.gameObject().AddComponent<ui::Image>();
    pointer.sprite = Sprites::Pointer();
    pointer.raycastTarget = false;
    pointer.SetColor(Palette::DeepBlue);
    auto& shade = arrow.gameObject().AddComponent<ui::Shadow>();
    shade.effectColor = Hex(0x000000, 0.3f);
    shade.effectDistance = {0.f, -3.f};
    return {rect, arrow};
}

ui::RectTransform& MakeBadge(ui::RectTransform& parent, const std::string& words)
{
    RegisterArt();
    auto& rect = ui::CreateElement("Badge", &parent);
    // The size is fixed and does not grow with `words`.
    rect.SetSizeDelta({36.f, 36.f});
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = Sprites::Badge();
    image.raycastTarget = false;
    TextStyle style = Styles::ButtonLabel(Palette::Red, Type::Smallest);
    Label(rect, "Text", words, style);
    return rect;
}

void BuildToast(engine::GameObject& root)
{
    RegisterArt();
    // Built on the first call and then shared by every toast, as const, since the clip is the same
    // for all of them.
    static const auto controller = [] {
        using engine::AnimatedProperty;
        const float stay = Timing::ToastIn + Timing::ToastStay, end = stay + Timing::ToastOut;
        auto clip = std::make_shared<engine::AnimationClip>("Toast", end);
        // The second key of 1 at `stay` holds the toast opaque; without it the fade out would
        // begin as soon as the fade in ended.
        clip->Track("", AnimatedProperty::Alpha).Key(0.f, 0.f).Key(Timing::ToastIn, 1.f).Key(stay, 1.f).Key(end, 0.f);
        clip->Track("", AnimatedProperty::LocalScale)
            .Key(0.f, Vec3{0.9f})
            .Key(Timing::ToastIn, Vec3{1.f}, engine::tween::Ease::OutBack);
        // Fires at the clip's last moment, when alpha is back at 0. It is matched by name, so the
        // string must stay in step with its receiver.
        clip->Event(end, "Complete_Toast_Animation");
        auto c = std::make_shared<engine::AnimatorController>();
        // Done has no clip, so nothing more is animated after the single pass.
        c->AddState("Toast", clip).AddState("Done");
        c->Transition("Toast", "Done").AfterExitTime();
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    root.SetLayer(engine::Layers::UI);
    auto& rect = ui::RectTransform::Of(root);
    ui::PlaceAt(rect, {0.5f, 0.f}, {0.f, 150.f}, {440.f, 64.f});
    // A centred pivot makes the scale from 0.9 to 1 grow the pill about its middle.
    rect.SetPivot({0.5f, 0.5f});
    auto& pill = root.AddComponent<ui::Image>();
    RoundCorners(pill, 32.f);
    pill.SetColor(Palette::Toast);
    pill.raycastTarget = false;  // a toast never takes a press meant for what lies beneath
    auto& shade = root.AddComponent<ui::Shadow>();
    shade.effectColor = Hex(0x000000, 0.25f);
    shade.effectDistance = {0.f, -4.f};
    // The message must be the first child: the game manager writes into it.
    TextStyle style = Styles::Body();
    style.color = Palette::White;
    style.font = Type::Title;
    style.size = Type::BodyText;
    ui::Text& message = Label(rect, "Message", "", style, {24.f, 0.f, 24.f, 0.f});
    message.resizeTextForBestFit = true;
    message.resizeTextMinSize = Type::Smallest;
    message.resizeTextMaxSize = Type::BodyText;
    // The clip's alpha track acts on this group. Starting at 0 keeps the toast unseen until the
    // animator takes over.
    root.AddComponent<ui::CanvasGroup>().SetAlpha(0.f);
    root.AddComponent<engine::Animator>().SetController(controller);
    root.AddComponent<ToastManager>();
}

}  // namespace Screens::Kit
