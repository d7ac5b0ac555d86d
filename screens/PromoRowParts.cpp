/*
 * Builds the shared pieces of the more-games views out of the kit's parts. Each function hangs its
 * elements under the parent it is given and returns a handle, so the caller can fill, show or hide
 * the result later. Nothing is kept between calls; the frame's header and the empty notice share
 * only the teal colour.
 */
#include "screens/PromoRowParts.h"

#include "ads/PromoGameRow.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/HomePopupParts.h"
#include "screens/PopupParts.h"
#include "screens/kit/Art.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;

namespace {
const Kit::Color kPromoTeal = Kit::Hex(0x00897B);
}

Kit::PopupFrame BuildPromoFrame(engine::GameObject& root, const std::string& title)
{
    Kit::PopupOptions options;
    options.title = title;
    options.height = 780.f;
    options.closeButton = true;
    options.headerColour = kPromoTeal;
    return Kit::BuildPopupFrame(root, options);
}

engine::GameObject& AddNoGamesNotice(ui::RectTransform& body)
{
    auto& empty = ui::CreateElement("Empty", &body);
    ui::Stretch(empty);
    AddIconDisc(empty, Kit::Icon::MoreGames, kPromoTeal, Kit::Palette::PanelInset, 150.f, 140.f);
    AddSentence(empty, "No games to show right now. Check your connection and come back soon!", 240.f, 100.f);
    return empty.gameObject();
}

ui::Image& AddIconTile(ui::RectTransform& parent, Vec2 anchor, Vec2 at, float size)
{
    auto& tile = ui::CreateElement("IconTile", &parent);
    ui::PlaceAt(tile, anchor, at, Vec2{size});
    tile.SetPivot({0.5f, 0.5f});
    auto& back = tile.gameObject().AddComponent<ui::Image>();
    // The radius follows the size: a tile of 100 gets corners of 22 and a placeholder 50 wide.
    Kit::RoundCorners(back, size * 0.22f);
    back.SetColor(Kit::Palette::SkyBlue);
    back.raycastTarget = false;
    auto& placeholder = AddPicture(tile, "Placeholder", Kit::Sprites::IconSprite(Kit::Icon::MoreGames), {0.5f, 0.5f}, {0.f, 0.f},
                                   Vec2{size * 0.5f});
    placeholder.rectTransform().SetPivot({0.5f, 0.5f});
    placeholder.SetColor(Kit::Palette::White);
    // Created after the placeholder, so it lies over it and covers the whole tile once it is
    // shown.
    auto& icon = AddPicture(tile, "Icon", {}, {0.5f, 0.5f}, {0.f, 0.f}, Vec2{size});
    icon.rectTransform().SetPivot({0.5f, 0.5f});
    // The picture has no sprite yet. Left active, it would hide the placeholder behind a blank
    // square.
    icon.gameObject().SetActive(false);
    return icon;
}

ui::Text& AddGameName(ui::RectTransform& parent, ui::TextAnchor alignment)
{
    Kit::TextStyle style = Kit::Styles::Body();
    style.font = Kit::Type::Title;
    style.alignment = alignment;
    ui::Text& name = Kit::Label(parent, "GameName", "", style);
    // A long name shrinks to fit its box, from the body text size down to the smallest size of the
    // kit.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = Kit::Type::Smallest;
    name.resizeTextMaxSize = Kit::Type::BodyText;
    return name;
}

Kit::ButtonParts AddInstallButton(ui::RectTransform& parent, Ads::PromoGameRow& row, float width)
{
    auto install = Kit::MakeButton(parent, "InstallButton", Kit::ButtonKind::Main, "INSTALL", width);
    OnClick(install, row, &Ads::PromoGameRow::On_Inastall_Game_BtnClick);
    return install;
}

}  // namespace Screens
