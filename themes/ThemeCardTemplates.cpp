/*
 * Builds the shop's theme cards in code and registers one template per category. Each card is a
 * pressable root holding a raised tile, and picture, texts, pills, lock badge and selection frame
 * are laid on the tile's face. The builder stores references to these parts in the card's
 * ShopThemeItemUiManager, which later shows, hides and colours them. A press goes from the root's
 * button to ThemeItemButtonController.
 */
#include "themes/ThemeCardTemplates.h"

#include "platform/assets/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/ArtBook.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"
#include "themes/ShopThemeItemUiManager.h"
#include "themes/ThemeItemButtonController.h"
#include "themes/ThemeSelectionScreenController.h"

namespace ThemeSelection {
namespace {

namespace ui = engine::ui;
namespace Kit = Screens::Kit;
using engine::Vec2;
using engine::Vec4;

// Shared by the tile, the press feel and the selection frame, which must agree on the height of
// the edge.
constexpr float kEdge = 6.f;
constexpr float kRadius = 22.f;

// A rounded frame line, sliced to any card's size.
ui::Sprite FrameSprite()
{
    // The 34 unit borders keep the corners whole when the sprite is stretched: each arc ends 3.5 +
    // 22 = 25.5 units from the side, inside the border.
    Kit::ArtBook::Canvas canvas{{100.f, 100.f}, 100.f, {34.f, 34.f, 34.f, 34.f}};
    return Kit::ArtBook::Paint("ThemeCardFrame", canvas,
                               [](ui::VectorPicture& p) {
                                   // The outline is inset by half its width of 7, so its outer
                                   // side lies exactly on the canvas edge: 3.5 + 93 + 3.5 = 100.
                                   p.RoundedRect({3.5f, 3.5f}, {93.f, 93.f}, kRadius).Stroke(Kit::Palette::Green, 7.f);
                               })
        .sprite;
}

ui::Image& Picture(ui::RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, anchor, at, size);
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    // Pictures do not catch the pointer, so a press on one reaches the card's own button.
    image.raycastTarget = false;
    return image;
}

ui::Text& Words(ui::RectTransform& parent, const std::string& name, Vec2 at, Vec2 size, const Kit::TextStyle& style)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, {0.5f, 1.f}, at, size);
    ui::Text& text = Kit::Label(rect, "Text", "", style);
    // Long words shrink from the style's size down to the smallest type size. A style already at
    // the smallest size, such as the description's, stays fixed.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = Kit::Type::Smallest;
    text.resizeTextMaxSize = style.size;
    return text;
}

// A pill at the card's foot with an icon and a number on it.
ui::Text& Pill(ui::RectTransform& parent, const std::string& name, Vec2 size, Kit::Color colour, const ui::Sprite& icon,
               const Kit::TextStyle& style)
{
    // The measures follow from the height. At 40 the ends are rounded by 20, the icon is 32
    // square, and the text starts 40 from the left, clear of the icon. What is returned is the
    // text; the pill itself is its parent.
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, {0.5f, 0.f}, {0.f, 8.f}, size);
    auto& back = rect.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(back, size.y / 2);
    back.SetColor(colour);
    back.raycastTarget = false;
    Picture(rect, "Icon", {0.f, 0.5f}, {5.f, 0.f}, {size.y - 8.f, size.y - 8.f}).sprite = icon;
    return Kit::Label(rect, "Text", "", style, {size.y, 0.f, 12.f, 0.f});
}

// Runs on the root of a template. It fills in no theme: names, prices and the picture come later
// through Set_Button_Data, and the state through Apply.
void BuildCard(engine::GameObject& root, ItemType type)
{
    Kit::RegisterArt();
    root.SetLayer(engine::Layers::UI);
    auto& rect = ui::RectTransform::Of(root);
    rect.SetSizeDelta(kCardSize);
    // A name by category only; SetShopItemData replaces it with one that carries the theme number.
    root.SetName(std::string("ThemeCard") + ToString(type));

    // The whole card takes the press; it sinks onto its edge like the kit's buttons.
    auto& hit = root.AddComponent<ui::Image>();
    // Invisible, yet still an image that can be hit, which gives the button an area as large as
    // the card.
    hit.SetColor(ui::colors::Clear);
    auto& button = root.AddComponent<ui::Button>();
    // The button's own transition is off because KitButton moves the face instead.
    button.transition = ui::Selectable::Transition::None;
    Kit::SurfaceStyle style;
    style.face = Kit::Palette::White;
    style.radius = kRadius;
    style.edge = Kit::Hex(0xB6CFE3);
    style.edgeHeight = kEdge;
    Kit::Surface tile = Kit::MakeSurface(rect, "Tile", style);
    ui::Stretch(tile.rect);
    auto& feel = root.AddComponent<Kit::KitButton>();
    feel.face = &tile.face.rectTransform();
    // The same height as the tile's edge, so that the face sinks exactly as far as the edge stands
    // out.
    feel.edge = kEdge;
    auto& look = root.AddComponent<ShopThemeItemUiManager>();
    auto& click = root.AddComponent<ThemeItemButtonController>();
    click.shopThemeItemUiManager = &look;
    // The listener keeps a Ref and checks it on each click, in place of a bare pointer that could
    // outlive the controller.
    engine::Ref<ThemeItemButtonController> self(&click);
    button.onClick.AddListener([self] {
        if (ThemeItemButtonController* c = self.get()) c->OnSelectThisTheme();
    });

    ui::RectTransform& face = tile.face.rectTransform();
    look._uiGradient = &tile.face.gameObject().AddComponent<ui::Gradient>();

    // The theme's picture on a light well.
    ui::Image& well = Picture(face, "PictureWell", {0.5f, 1.f}, {0.f, -8.f}, {kCardSize.x - 18.f, 110.f});
    // From the top of the face, the well takes 8 to 118, the name 120 to 149 and the description
    // 150 to 176. A change to one height has to move the rows below it.
    Kit::RoundCorners(well, 16.f);
    well.SetColor(Kit::Palette::PanelInset);
    // A picture a little taller than its well, as a scene's is edge to edge, stays inside it.
    well.gameObject().AddComponent<ui::RectMask>();
    // At 124 against the well's 110, the picture reaches 7 units past the top and the bottom, and
    // the mask cuts that off.
    ui::Image& picture = Picture(well.rectTransform(), "Picture", {0.5f, 0.5f}, {0.f, 0.f}, {124.f, 124.f});
    picture.preserveAspect = true;
    look.carIcon = &picture;

    Kit::TextStyle name = Kit::Styles::Caption(CardColour::NameUnlocked);
    // The box is 29 high for type of size 24, and Words lets a longer theme name shrink to fit the
    // width.
    name.size = 24;
    look.nameText = &Words(face, "Name", {0.f, -120.f}, {kCardSize.x - 14.f, 29.f}, name);
    Kit::TextStyle info = Kit::Styles::Body();
    info.size = Kit::Type::Smallest;
    info.color = Kit::Palette::Muted;
    look.infoText = &Words(face, "Info", {0.f, -150.f}, {kCardSize.x - 10.f, 26.f}, info);

    // Price: what a locked car or environment theme costs.
    Kit::TextStyle price = Kit::Styles::Caption(Kit::Palette::Ink);
    price.size = 24;
    look.coinPriceText = &Pill(face, "Price", {140.f, 40.f}, Kit::Palette::Yellow, Kit::Sprites::Coin(), price);
    // The text's parent is the whole pill, so switching this object hides background, coin and
    // number together.
    look.buttonsObj = &look.coinPriceText->transform().parent()->gameObject();

    // Rented: the time the rent has left.
    Kit::TextStyle time = Kit::Styles::Caption(Kit::Palette::White);
    time.size = 22;
    // This pill sits at the same spot as the price. They do not collide, because no look shows
    // both: a locked card has the price, a rented one the timer.
    look.timerText =
        &Pill(face, "Timer", {158.f, 40.f}, Kit::Palette::DeepBlue, Kit::Sprites::IconSprite(Kit::Icon::Clock), time);
    look.timerObj = &look.timerText->transform().parent()->gameObject();

    // Locked: a lock on the picture.
    auto& lock = ui::CreateElement("Lock", &face);
    ui::PlaceAt(lock, {1.f, 1.f}, {-16.f, -14.f}, {46.f, 46.f});
    auto& lockBack = lock.gameObject().AddComponent<ui::Image>();
    lockBack.sprite = Kit::Sprites::Round();
    lockBack.SetColor(Kit::Hex(0x37474F));
    lockBack.raycastTarget = false;
    Picture(lock, "Icon", {0.5f, 0.5f}, {0.f, 1.f}, {26.f, 26.f}).sprite = Kit::Sprites::IconSprite(Kit::Icon::Lock);
    look.lockedObj = &lock.gameObject();

    // Selected: a green frame and a tick.
    auto& frame = ui::CreateElement("Frame", &face);
    // Negative insets push the frame 3 units past the face. The second one adds the edge height, 3
    // + 6 = 9, so the frame also goes around the edge under the face.
    ui::Stretch(frame, {-3.f, -3.f - kEdge, -3.f, -3.f});
    auto& line = frame.gameObject().AddComponent<ui::Image>();
    line.sprite = FrameSprite();
    line.type = ui::Image::Type::Sliced;
    line.raycastTarget = false;
    // A child of the frame, so borderObj switches the line and the tick as one.
    auto& tick = ui::CreateElement("Tick", &frame);
    ui::PlaceAt(tick, {1.f, 1.f}, {-13.f, -11.f}, {46.f, 46.f});
    auto& tickBack = tick.gameObject().AddComponent<ui::Image>();
    tickBack.sprite = Kit::Sprites::Round();
    tickBack.SetColor(Kit::Palette::Green);
    tickBack.raycastTarget = false;
    Picture(tick, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {28.f, 28.f}).sprite = Kit::Sprites::IconSprite(Kit::Icon::Check);
    look.borderObj = &frame.gameObject();

    // Until the card is styled it shows only its picture and words.
    look.lockedObj->SetActive(false);
    look.buttonsObj->SetActive(false);
    look.borderObj->SetActive(false);
    look.timerObj->SetActive(false);
}

}  // namespace

// A car gives "Prefab/ThemeCard/Car". Registration and lookup must both build the key here; an
// undeclared category throws in ToString.
std::string CardTemplate(ItemType type) { return std::string("Prefab/ThemeCard/") + ToString(type); }

void RegisterThemeCardTemplates()
{
    auto& engine = engine::Engine::Get();
    for (ItemType type : allItemTypes) {
        const std::string key = CardTemplate(type);
        // The type is captured by value, because the builder runs when a template is needed, after
        // this loop has moved on.
        engine.RegisterTemplate(key, [type](engine::GameObject& root) { BuildCard(root, type); });
        // A key already in the catalogue is not added again, so registering a second time leaves
        // no duplicate entry there.
        if (!engine::Assets::Catalogue().Contains(key)) engine::Assets::Catalogue().AddTemplate(key);
    }
}

}  // namespace ThemeSelection
