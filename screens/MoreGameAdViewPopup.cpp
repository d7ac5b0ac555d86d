/*
 * Builds the grid of sister games and the card one game takes in it. The popup builder lays out a
 * two-column scrolling grid, puts a first hidden copy of the cell template into it, and hands the
 * content, that cell, the loader and the empty notice to the AdView_Controller on the root. The
 * cell builder belongs to that template, so the template must be registered before the popup is
 * built.
 */
#include "ads/AdViewItem_Controller.h"
#include "ads/AdView_Controller.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/HomePopupParts.h"
#include "screens/MoreGamesViews.h"
#include "screens/PromoRowParts.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Surface.h"

namespace Screens {

namespace ui = engine::ui;

namespace {

constexpr int kColumns = 2;
constexpr float kSpacing = 16.f;

}  // namespace

// One sister game as a card: a large icon, its name under it and the install button.
void BuildAdViewCell(engine::GameObject& root)
{
    auto& rect = ui::RectTransform::Of(root);
    auto& card = root.AddComponent<ui::Image>();
    Kit::RoundCorners(card, 24.f);
    card.SetColor(Kit::Palette::PanelInset);
    auto& cell = root.AddComponent<Ads::AdViewItem_Controller>();
    constexpr float icon = 150.f;
    // The icon's centre lies 16 + 150 / 2 = 91 below the card's top, so the icon spans 16 to 166.
    // The name begins at 16 + 150 + 8 = 174, which leaves a gap of 8.
    cell.gameIcon = &AddIconTile(rect, {0.5f, 1.f}, {0.f, -16.f - icon / 2}, icon);
    auto& name = ui::CreateElement("Name", &rect);
    name.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    name.SetPivot({0.5f, 1.f});
    // The anchors stretch across the card, so -20 is taken off its width while 64 is a plain
    // height.
    name.SetSizeDelta({-20.f, 64.f});
    name.SetAnchoredPosition({0.f, -16.f - icon - 8.f});
    cell.gameName = &AddGameName(name, ui::TextAnchor::MiddleCenter);
    auto install = AddInstallButton(rect, cell, 170.f);
    ui::PlaceAt(install.rect, {0.5f, 0.f}, {0.f, 14.f}, install.rect.size());
}

void BuildMoreGameAdViewPopup(engine::GameObject& root)
{
    Kit::PopupFrame frame = BuildPromoFrame(root, "Our Games");
    auto& c = root.AddComponent<Ads::AdView_Controller>();
    ui::RectTransform& body = frame.body;

    ScrollList list = MakeScrollList(body, "Grid");
    auto& grid = list.content.gameObject().AddComponent<ui::GridLayoutGroup>();
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = kColumns;
    grid.spacing = {kSpacing, kSpacing};
    grid.childAlignment = ui::TextAnchor::UpperCenter;
    // The spacing and column count must be the ones given to the grid, or the computed cells no
    // longer fit the list's width.
    grid.cellSize = Ads::AdView_Controller::CellSize(Kit::Size::PopupWidth - 2 * Kit::Size::Margin, kSpacing, kColumns);
    c.contentObj = &list.content;
    // The first game's cell is the template itself, waiting in the grid.
    engine::GameObject* first = engine::Instantiate(Ads::AdView_Controller::kCellTemplate, &list.content.transform());
    if (first) {
        // Hidden because it carries no game yet. If the template gives no object, item_Object is
        // left unset.
        first->SetActive(false);
        c.item_Object = first;
    }
    c.loaderObj = &AddLoader(body);

    c.emptyObj = &AddNoGamesNotice(body);

    // The listener holds a Ref, so a click after the controller is gone does nothing.
    if (frame.close)
        frame.close->onClick.AddListener([self = engine::Ref<Ads::AdView_Controller>(&c)] {
            if (auto* v = self.get()) v->CloseThisScreen();
        });
}

}  // namespace Screens
