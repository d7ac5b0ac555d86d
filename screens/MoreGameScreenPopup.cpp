/*
 * Builds the scrolling list of sister games and the row that shows one of them, and registers the
 * row template together with the grid view's cell template. The popup builder makes no rows: it
 * gives its controller the content, the loader and the empty notice. Registration has to come
 * before the first copy of a row or cell is asked for.
 */
#include "ads/AdView_Controller.h"
#include "ads/MoreGameItem_Controller.h"
#include "ads/MoreGamesScreen_Controller.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/HomePopupParts.h"
#include "screens/MoreGamesViews.h"
#include "screens/PromoRowParts.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;

namespace {

constexpr float kRowHeight = 136.f, kIconSize = 96.f, kInstallWidth = 122.f;

}  // namespace

// One sister game: its icon, name and line, and the install button.
void BuildMoreGamesRow(engine::GameObject& root)
{
    auto& rect = ui::RectTransform::Of(root);
    rect.SetSizeDelta({0.f, kRowHeight});
    // The height is given both as the row's own size and as its preferred height, so it holds
    // whether or not the parent layout controls its children's heights. The column built below
    // does not.
    root.AddComponent<ui::LayoutElement>().preferredHeight = kRowHeight;
    auto& card = root.AddComponent<ui::Image>();
    Kit::RoundCorners(card, 22.f);
    card.SetColor(Kit::Palette::PanelInset);
    auto& row = root.AddComponent<Ads::MoreGameItem_Controller>();
    row.gameIcon = &AddIconTile(rect, {0.f, 0.5f}, {16.f + kIconSize / 2, 0.f}, kIconSize);

    auto& words = ui::CreateElement("Words", &rect);
    // The left inset is 16 + 96 + 12 = 124, which clears the icon. The right one is 122 + 18 =
    // 140, which clears the install button.
    ui::Stretch(words, {16.f + kIconSize + 12.f, 12.f, kInstallWidth + 18.f, 12.f});
    auto& title = ui::CreateElement("Title", &words);
    title.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    title.SetPivot({0.5f, 1.f});
    title.SetSizeDelta({0.f, 34.f});
    row.gameName = &AddGameName(title, ui::TextAnchor::MiddleLeft);
    auto& line = ui::CreateElement("Description", &words);
    // The inset of 36 keeps the description under the title, which is 34 high.
    ui::Stretch(line, {0.f, 0.f, 0.f, 36.f});
    Kit::TextStyle style = Kit::Styles::Caption(Kit::Palette::Muted);
    style.font = Kit::Type::Body;
    style.size = Kit::Type::Smallest;
    style.alignment = ui::TextAnchor::UpperLeft;
    row.gameDescription = &Kit::Label(line, "Text", "", style);

    auto install = AddInstallButton(rect, row, kInstallWidth);
    ui::PlaceAt(install.rect, {1.f, 0.5f}, {-12.f, 0.f}, install.rect.size());
    // With the pivot on the right edge, the -12 offset is measured from that edge. The button then
    // covers 12 to 134 from the card's right, 6 short of the words' inset of 140.
    install.rect.SetPivot({1.f, 0.5f});
}

void BuildMoreGameScreenPopup(engine::GameObject& root)
{
    Kit::PopupFrame frame = BuildPromoFrame(root, "More Games");
    auto& c = root.AddComponent<Ads::MoreGamesScreen_Controller>();
    ui::RectTransform& body = frame.body;

    ScrollList list = MakeScrollList(body, "List");
    auto& column = list.content.gameObject().AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 12.f;
    column.padding = {0.f, 0.f, 0.f, 12.f};
    // Rows keep the height they set themselves, and spare room in the column is not shared out
    // among them.
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    c.contentObj = &list.content;
    c.loaderObj = &AddLoader(body);

    c.emptyObj = &AddNoGamesNotice(body);

    if (frame.close) {
        Silence(*frame.close);
        frame.close->onClick.AddListener([self = engine::Ref<Ads::MoreGamesScreen_Controller>(&c)] {
            if (auto* s = self.get()) s->CloseThisScreen();
        });
    }
}

void RegisterMoreGamesTemplates()
{
    auto& engine = engine::Engine::Get();
    // The keys are the controllers' own constants, so the paths registered and the paths asked for
    // cannot drift apart.
    engine.RegisterTemplate(Ads::MoreGamesScreen_Controller::kRowTemplate, BuildMoreGamesRow);
    engine.RegisterTemplate(Ads::AdView_Controller::kCellTemplate, BuildAdViewCell);
}

}  // namespace Screens
