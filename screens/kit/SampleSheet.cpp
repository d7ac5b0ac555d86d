/*
 * Builds one demonstration page under a canvas from the kit's own makers. The entry point
 * registers the art, makes a full-size root with a gradient backdrop and hands that root to the
 * builder for the chosen page. The builders create each piece first and place it afterwards,
 * mostly by fixed numbers for a page 540 units wide, so changing one size can push a piece into
 * its neighbour. States such as pressed, disabled or partly filled are set by hand, as no game
 * logic drives the page.
 */
#include "screens/kit/SampleSheet.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Art.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens::Kit {
namespace {

namespace ui = engine::ui;
using engine::Vec2;
using engine::Vec4;

// Top-left placement in reference units from the page's top-left corner.
void At(ui::RectTransform& rect, Vec2 topLeft, Vec2 size)
{
    // Both anchors and the pivot sit on the parent's top-left corner. With the anchors together,
    // the size delta is the element's actual size.
    rect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect.SetPivot({0.f, 1.f});
    rect.SetSizeDelta(size);
    // Anchored positions grow upwards while the caller counts downwards, hence the sign: {20, 54}
    // is stored as {20, -54}.
    rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
}

// The backdrop refuses the pointer, so it cannot catch presses meant for the pieces. A new root is
// made on each call, and pages built earlier stay under the canvas until the caller removes them.
ui::RectTransform& Page(ui::RectTransform& canvas, int page)
{
    auto& root = ui::CreateElement("KitSheet" + std::to_string(page), &canvas);
    ui::Stretch(root);
    auto& sky = root.gameObject().AddComponent<ui::Image>();
    sky.raycastTarget = false;
    root.gameObject().AddComponent<ui::Gradient>().SetColors(Palette::SkyBlue, Hex(0x7CB342));
    return root;
}

// Here y is the distance down from the page's top. The title style is centred by default, so the
// alignment is changed on the local copy before it is applied.
ui::Text& Heading(ui::RectTransform& page, const std::string& words, float y)
{
    auto& rect = ui::CreateElement("Heading", &page);
    At(rect, {Size::Margin, y}, {540.f - 2 * Size::Margin, 34.f});
    auto& text = rect.gameObject().AddComponent<ui::Text>();
    text.SetText(words);
    TextStyle style = Styles::Title(Type::Small);
    style.alignment = ui::TextAnchor::MiddleLeft;
    ApplyStyle(text, style);
    return text;
}

// Takes the texture's name and its full size in pixels. The texture is read at once, so the
// reference must not be empty.
engine::ui::Sprite PictureSprite(const engine::TextureRef& texture)
{
    engine::ui::Sprite s;
    s.name = texture->name();
    s.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s.pixelsPerUnit = 200.f;
    return s;
}

void IconsAndButtons(ui::RectTransform& page)
{
    Heading(page, "ICONS", 16);
    constexpr int columns = 5;
    constexpr float cell = 98.f, cellHeight = 88.f, left = (540.f - columns * cell) / 2;
    int i = 0;
    for (Icon icon : kAllIcons) {
        // Fills the grid row by row. The left edge is (540 - 5 * 98) / 2 = 25, so icon 7 falls in
        // column 2 of row 1, at x = 25 + 2 * 98 = 221 and y = 54 + 88 = 142.
        const float x = left + static_cast<float>(i % columns) * cell, y = 54.f + static_cast<float>(i / columns) * cellHeight;
        auto& slot = ui::CreateElement(IconName(icon), &page);
        At(slot, {x, y}, {cell, cellHeight});
        auto parts = MakeIconButton(slot, "Button", icon, icon == Icon::Close ? Palette::Red : Palette::DeepBlue, 62.f);
        // Hangs the button from the top of its slot. The 62 units asked for and the caption's 26
        // add up to the cell height of 88, so a larger button would run into its caption.
        ui::PlaceAt(parts.rect, {0.5f, 1.f}, {0.f, 0.f}, parts.rect.size());
        if (icon == Icon::Shop) ui::PlaceAt(MakeBadge(parts.face, "3"), {1.f, 1.f}, {6.f, 6.f}, {36.f, 36.f});
        auto& caption = ui::CreateElement("Caption", &slot);
        ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, 0.f}, {cell, 26.f});
        auto& text = caption.gameObject().AddComponent<ui::Text>();
        text.SetText(IconName(icon));
        TextStyle style = Styles::Title(Type::Smallest);
        style.outlineWidth = 2.5f;
        ApplyStyle(text, style);
        // With equal bounds, best fit has a single size to choose. ReadabilityProblems judges the
        // smaller of the minimum and the font size, so a lower minimum here would be reported as
        // too small.
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = Type::Smallest;
        text.resizeTextMaxSize = Type::Smallest;
        ++i;
    }

    // The grid starts at 54 with rows of 88, so five rows end at 494, just above this heading.
    // That is room for 25 icons; a sixth row would run into the buttons.
    Heading(page, "BUTTONS: NORMAL, PRESSED, DISABLED", 500);
    // Kinds and words are paired by index, and the loop below counts to four by itself, so all
    // three must change together.
    const ButtonKind kinds[] = {ButtonKind::Main, ButtonKind::Video, ButtonKind::Secondary, ButtonKind::Warning};
    const char* words[] = {"PLAY", "FREE", "SHOP", "QUIT"};
    for (int row = 0; row < 4; ++row)
        for (int state = 0; state < 3; ++state) {
            auto parts = MakeButton(page, std::string(words[row]) + std::to_string(state), kinds[row], words[row], 150.f);
            // Columns step by 166 for buttons 150 wide, leaving gaps of 16. The last row starts at
            // 536 + 3 * 92 = 812.
            At(parts.rect, {Size::Margin + static_cast<float>(state) * 166.f, 536.f + static_cast<float>(row) * 92.f},
               parts.rect.size());
            // Shows the pressed look without a pointer. The component is used unchecked, so
            // MakeButton must have put a KitButton on this same object. State 0 is left as made.
            if (state == 1) parts.rect.gameObject().GetComponent<KitButton>()->previewPressed = true;
            if (state == 2) parts.button.SetInteractable(false);
        }
}

// The switches, sentence, bars and buttons go into the body the frame hands back, so their offsets
// count from its edges. The coin counter and the toast hang on the page itself, outside the popup.
void FrameWithPieces(ui::RectTransform& page)
{
    auto& popup = ui::CreateElement("Popup", &page);
    auto frame = BuildPopupFrame(popup.gameObject(), {.title = "Settings", .height = 640.f, .closeButton = true});
    ui::RectTransform& body = frame.body;

    // Anchored along the whole top edge of the body, a row takes the body's width from a size
    // delta of 0, and y counts down from that edge.
    auto row = [&](const char* name, Icon icon, float y, bool on) {
        auto& line = ui::CreateElement(name, &body);
        line.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        line.SetPivot({0.5f, 1.f});
        line.SetSizeDelta({0.f, 64.f});
        line.SetAnchoredPosition({0.f, -y});
        auto& badge = ui::CreateElement("Icon", &line);
        ui::PlaceAt(badge, {0.f, 0.5f}, {0.f, 0.f}, {56.f, 56.f});
        auto& disc = badge.gameObject().AddComponent<ui::Image>();
        disc.sprite = Sprites::Round();
        disc.SetColor(Palette::SkyBlue);
        auto& glyph = ui::CreateElement("Glyph", &badge);
        ui::PlaceAt(glyph, {0.5f, 0.5f}, {0.f, 0.f}, {34.f, 34.f});
        auto& image = glyph.gameObject().AddComponent<ui::Image>();
        image.sprite = Sprites::IconSprite(icon);
        image.SetColor(Palette::DeepBlue);
        TextStyle style = Styles::Body();
        style.alignment = ui::TextAnchor::MiddleLeft;
        style.font = Type::Title;
        // The left margin of 72 clears the 56 unit icon with 16 to spare, and the right margin of
        // 120 keeps the words off the switch.
        Label(line, "Label", name, style, {72.f, 0.f, 120.f, 0.f});
        auto toggle = MakeSwitch(line, "Switch");
        ui::PlaceAt(toggle.rect, {1.f, 0.5f}, {0.f, 0.f}, toggle.rect.size());
        // The value is set without telling listeners, so ShowSwitch is called with the same value
        // to bring the picture into line with it.
        toggle.toggle.SetIsOnWithoutNotify(on);
        ShowSwitch(toggle, on);
    };
    row("Sound", Icon::Sound, 0.f, true);
    // Rows are 64 tall, so this one starts 12 below the first and ends at 140. The sentence then
    // runs from 156 to 226, ahead of the bar at 240.
    row("Vibration", Icon::Vibration, 76.f, false);

    auto& sentence = ui::CreateElement("Sentence", &body);
    sentence.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    sentence.SetPivot({0.5f, 1.f});
    sentence.SetSizeDelta({0.f, 70.f});
    sentence.SetAnchoredPosition({0.f, -156.f});
    auto& words = sentence.gameObject().AddComponent<ui::Text>();
    words.SetText("Watch an Ad to earn +50coins");
    ApplyStyle(words, Styles::Body());

    auto bar = MakeProgressBar(body, "ThemeProgress");
    ui::PlaceAt(bar.rect, {0.5f, 1.f}, {0.f, -240.f}, bar.rect.size());
    bar.fill.SetFillAmount(0.62f);
    auto reward = MakeRewardBar(body, "RewardBar");
    ui::PlaceAt(reward.rect, {0.5f, 1.f}, {0.f, -290.f}, reward.rect.size());
    // Moves the arrow sideways and keeps the height MakeRewardBar gave it.
    reward.arrow.SetAnchoredPosition({70.f, reward.arrow.anchoredPosition().y});

    auto video = MakeButton(body, "Video", ButtonKind::Video, "+250", 200.f);
    ui::PlaceAt(video.rect, {0.f, 0.f}, {0.f, 0.f}, video.rect.size());
    auto next = MakeButton(body, "Next", ButtonKind::Main, "NEXT", 200.f);
    ui::PlaceAt(next.rect, {1.f, 0.f}, {0.f, 0.f}, next.rect.size());

    MakeCoinCounter(page).coinText.SetText("1250");
    auto& toast = ui::CreateElement("Toast", &page);
    BuildToast(toast.gameObject());
    // Relies on BuildToast making the message its first child, with the Text on that child itself.
    // Another child placed ahead of it would break this line.
    toast.transform().GetChild(0).gameObject().GetComponent<ui::Text>()->SetText("Not Enough Coin!");
}

// The stars, reward and button go into the popup's body, while the loose pictures lie in a strip
// of their own on the page, from 760 down.
void Celebration(ui::RectTransform& page)
{
    auto& popup = ui::CreateElement("Popup", &page);
    auto frame = BuildPopupFrame(
        popup.gameObject(),
        {.title = "Level Complete", .height = 470.f, .header = HeaderStyle::Ribbon, .headerColour = Palette::Green});
    ui::RectTransform& body = frame.body;
    for (int i = 0; i < 3; ++i) {
        auto& star = ui::CreateElement("Star", &body);
        const bool middle = i == 1;
        // Gives x offsets of -96, 0 and 96. The outer stars are smaller, 80 against 100, and hang
        // 18 lower, which makes an arch.
        ui::PlaceAt(star, {0.5f, 1.f}, {(static_cast<float>(i) - 1.f) * 96.f, middle ? 0.f : -18.f}, Vec2{middle ? 100.f : 80.f});
        // The first two stars are earned and the third is not, so both pictures appear.
        star.gameObject().AddComponent<ui::Image>().sprite = Sprites::Star(i < 2);
    }
    auto& reward = ui::CreateElement("Reward", &body);
    ui::PlaceAt(reward, {0.5f, 1.f}, {0.f, -130.f}, {300.f, 72.f});
    auto& coin = ui::CreateElement("Coin", &reward);
    ui::PlaceAt(coin, {0.f, 0.5f}, {40.f, 0.f}, {64.f, 64.f});
    coin.gameObject().AddComponent<ui::Image>().sprite = Sprites::Coin();
    TextStyle amount = Styles::Title(Type::Big);
    // The style is a copy, so giving it yellow ink and a dark gold outline leaves other titles
    // white and navy.
    amount.color = Palette::Yellow;
    amount.outline = Darker(Palette::Gold, 0.4f);
    Label(reward, "Amount", "+25", amount, {110.f, 0.f, 0.f, 0.f});
    auto next = MakeButton(body, "Next", ButtonKind::Main, "NEXT", 260.f);
    ui::PlaceAt(next.rect, {0.5f, 0.f}, {0.f, 0.f}, next.rect.size());

    MakeCoinCounter(page).coinText.SetText("87");
    // The board's pictures, shown flat.
    auto& faces = ui::CreateElement("Faces", &page);
    At(faces, {Size::Margin, 760.f}, {540.f - 2 * Size::Margin, 160.f});
    for (int kind = 0; kind < 3; ++kind)
        for (int variant = 0; variant < 3; ++variant) {
            auto& face = ui::CreateElement("Emoji", &faces);
            // Puts the nine faces in one row: kind 1, variant 2 has index 5 and starts at 220. The
            // last one ends at 8 * 44 + 42 = 394, short of the hand at 404. Each kind must supply
            // at least three faces.
            At(face, {static_cast<float>(kind * 3 + variant) * 44.f, 0.f}, {42.f, 42.f});
            face.gameObject().AddComponent<ui::Image>().sprite =
                PictureSprite(Pictures::EmojiFaces(kind)[static_cast<std::size_t>(variant)]);
        }
    auto& hand = ui::CreateElement("Hand", &faces);
    // The negative y lifts the hand 20 above the strip, so it ends at 68, exactly where the
    // caption below begins.
    At(hand, {404.f, -20.f}, {88.f, 88.f});
    hand.gameObject().AddComponent<ui::Image>().sprite = PictureSprite(Pictures::Hand());
    auto& caption = ui::CreateElement("Swipe", &faces);
    At(caption, {388.f, 68.f}, {120.f, 42.f});
    caption.gameObject().AddComponent<ui::Image>().sprite = PictureSprite(Pictures::SwipeCaption());
    auto& car = ui::CreateElement("LogoCar", &faces);
    At(car, {0.f, 56.f}, {200.f, 100.f});
    car.gameObject().AddComponent<ui::Image>().sprite = Sprites::LogoCar();
    ConfettiBurst(page, {0.f, 120.f});
}

}  // namespace

// Art is registered before the builders ask for sprites. A page number out of range is clamped
// rather than refused: -1 shows page 0 and 7 shows page 2.
engine::GameObject& BuildSampleSheet(ui::RectTransform& canvas, int page)
{
    RegisterArt();
    const int which = std::clamp(page, 0, kSampleSheetPages - 1);
    ui::RectTransform& root = Page(canvas, which);
    if (which == 0) IconsAndButtons(root);
    if (which == 1) FrameWithPieces(root);
    if (which == 2) Celebration(root);
    return root.gameObject();
}

}  // namespace Screens::Kit
