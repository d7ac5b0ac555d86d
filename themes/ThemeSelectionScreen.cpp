/*
 * Builds the theme screen in code: a popup frame, its controllers, a row of tab buttons and one
 * scrolling list per category. BuildThemeSelectionScreen adds the PanelContoller before the loop
 * over allItemTypes, which makes a button and a list for each category and appends them to its
 * arrays. A tab is known by its place in those arrays, so buttons, contents and view ports must be
 * added in the same order. The lists share one ScrollRect and start inactive; enabling one lets
 * its ThemeItemLoad fill it. Callbacks hold Refs and check them, since a callback can outlive its
 * target.
 */
#include "themes/ThemeSelectionScreen.h"

#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SoftMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/PanelContoller.h"
#include "screens/kit/Art.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"
#include "themes/ShopOtherItemViewController.h"
#include "themes/ThemeCardTemplates.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeIcons.h"
#include "themes/ThemeItemLoad.h"
#include "themes/ThemePreview.h"
#include "themes/ThemeSelectionScreenController.h"

namespace ThemeSelection {
namespace {

namespace ui = engine::ui;
namespace Kit = Screens::Kit;
using engine::Vec2;

constexpr float kPanelHeight = 572.f;
constexpr float kTabHeight = 92.f;
constexpr float kTabGap = 8.f;
constexpr float kListPadding = 6.f;
constexpr float kVideoButtonRoom = Kit::Size::ButtonHeight + 6.f;
// The tab buttons: the shown one dark with its words in the screen's colour, the others light
// with blue words.
constexpr ui::Color kTabShown{0.08f, 0.4f, 0.75f, 1.f};
constexpr ui::Color kTab{0.89f, 0.95f, 0.99f, 1.f};
constexpr ui::Color kTabWords{0.08f, 0.4f, 0.75f, 1.f};

// Decides both the soft edges and whether a tab gets the video controller and its buttons.
bool WonByVideo(ItemType type) { return type == ItemType::Road || type == ItemType::Trail || type == ItemType::Charecter; }

// index sets the button's place in the row and is what a click passes to Set_Selected_Tab, so it
// must match the button's position in tabsButton.
ui::RectTransform& TabButton(ui::RectTransform& row, ItemType type, int index, float width, Screens::PanelContoller& tabs)
{
    auto& rect = ui::CreateElement(TabButtonName(type), &row);
    // With a width of 100 and the gap of 8, index 2 starts at 216.
    ui::PlaceAt(rect, {0.f, 1.f}, {static_cast<float>(index) * (width + kTabGap), 0.f}, {width, kTabHeight});
    auto& back = rect.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(back, 18.f);
    back.SetColor(Kit::Palette::PanelInset);
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    // The plate's colour tells which tab is open, so the button must not tint it itself.
    button.transition = ui::Selectable::Transition::None;
    rect.gameObject().AddComponent<Kit::KitButton>().edge = 0.f;
    engine::Ref<Screens::PanelContoller> panel(&tabs);
    button.onClick.AddListener([panel, index] {
        if (Screens::PanelContoller* t = panel.get()) t->Set_Selected_Tab(index);
    });

    auto& picture = ui::CreateElement("Picture", &rect);
    ui::PlaceAt(picture, {0.5f, 1.f}, {0.f, -4.f}, {62.f, 58.f});
    auto& image = picture.gameObject().AddComponent<ui::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    // Theme 1 stands for the category; without a catalogue entry the picture gets no sprite.
    if (auto first = ThemeCatalogue::GetItem(type, 1)) image.sprite = ThemeIcons::SpriteFor(*first);
    auto& caption = ui::CreateElement("Caption", &rect);
    ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, 6.f}, {width - 4.f, 24.f});
    Kit::TextStyle words = Kit::Styles::Caption(kTabWords);
    words.size = Kit::Type::Smallest;
    Kit::Label(caption, "Text", TabWords(type), words);
    return rect;
}

// One tab: its list in a clipping view port, the busy sign, and for the won categories the video
// button under the list.
void Tab(ui::RectTransform& lists, ItemType type, Screens::PanelContoller& tabs)
{
    auto& tab = ui::CreateElement(TabName(type), &lists);
    ui::Stretch(tab);

    auto& port = ui::CreateElement("ViewPort", &tab);
    ui::Stretch(port);
    // The port catches drags that start between the cards.
    port.gameObject().AddComponent<ui::Image>().SetColor(ui::colors::Clear);
    // Road, trail and pedestrian cards fade out at the edges; car and scene cards are cut cleanly.
    if (WonByVideo(type)) port.gameObject().AddComponent<ui::SoftMask>().softness = 8.f;
    else port.gameObject().AddComponent<ui::RectMask>();

    // One row of cards that scrolls sideways, in the middle of the port.
    auto& content = ui::CreateElement("Content", &port);
    // Anchored and pivoted at the left middle, so the row grows to the right as cards arrive and
    // stays centred in height.
    content.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    content.SetPivot({0.f, 0.5f});
    // The width starts at 0 and comes from the fitter below; the extra 12 is the 4 and 8 of the
    // row's padding.
    content.SetSizeDelta({0.f, kCardSize.y + 12.f});
    content.SetAnchoredPosition({0.f, 0.f});
    auto& row = content.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row.spacing = kListPadding + 4.f;
    // The row only places the cards; their own size is kept, and the fitter adds it up.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = ui::TextAnchor::MiddleLeft;
    row.padding = {kListPadding, kListPadding, 4.f, 8.f};
    // Three cards of width w come to 3w + 32: two spacings of 10 and 6 at each end.
    content.gameObject().AddComponent<ui::ContentSizeFitter>().horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;

    auto& busy = ui::CreateElement("Loader", &tab);
    ui::PlaceAt(busy, {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f});
    auto& spinner = busy.gameObject().AddComponent<ui::Image>();
    spinner.sprite = Kit::Sprites::IconSprite(Kit::Icon::Reset);
    spinner.SetColor(Kit::Palette::DeepBlue);
    spinner.raycastTarget = false;
    // A full turn ends at the angle it began with, so it needs the mode that goes past 360. Linear
    // easing and endless loops keep the speed even from one turn to the next, and the link ends
    // the tween with its object.
    engine::tween::LocalRotate(busy.transform(), {0.f, 0.f, -360.f}, 0.9f, engine::tween::RotateMode::FastBeyond360)
        .Ease(engine::tween::Ease::Linear)
        .Loops(-1, engine::tween::LoopType::Incremental)
        .Link(busy.gameObject());

    auto& load = tab.gameObject().AddComponent<ThemeItemLoad>();
    // The component's own default is Car, so the category has to be set before the tab fills.
    load.itemType = type;
    load.loader = &busy.gameObject();
    load.contentTransform = &content;

    if (WonByVideo(type)) {
        auto& video = tab.gameObject().AddComponent<ShopOtherItemViewController>();
        video._itemType = type;
        video.viewPort = &port;
        video.contentTransform = &content;
        video.buttonRoom = kVideoButtonRoom;
        auto watch = Kit::MakeButton(tab, "ThemeWatchVideoButton", Kit::ButtonKind::Video, "UNLOCK ONE", 340.f);
        ui::PlaceAt(watch.rect, {0.5f, 0.f}, {0.f, 4.f}, watch.rect.size());
        watch.rect.SetPivot({0.5f, 0.f});
        video.watchVideoButtonObj = &watch.rect.gameObject();
        engine::Ref<ShopOtherItemViewController> self(&video);
        watch.button.onClick.AddListener([self] {
            if (ShopOtherItemViewController* v = self.get()) v->OnWatchVideoButtonClick();
        });
        auto all = Kit::MakeButton(tab, "ThemeUnlockAllButton", Kit::ButtonKind::Secondary, "ALL", 72.f);
        ui::PlaceAt(all.rect, {1.f, 0.f}, {0.f, 4.f}, all.rect.size());
        all.rect.SetPivot({1.f, 0.f});
        video.testButton = &all.rect.gameObject();
        all.button.onClick.AddListener([self] {
            if (ShopOtherItemViewController* v = self.get()) v->UnlockAll();
        });
        all.rect.gameObject().SetActive(false);
    }

    // Appended in step with tabsButton, so one index finds a category's button, content and view
    // port.
    tabs.tabsContent.emplace_back(&content);
    tabs.tabsViewPort.emplace_back(&port);
    // Shown by the tab panel when it starts.
    tab.gameObject().SetActive(false);
}

// The panel tints the tabs' pictures; their plates and words show which tab is open.
void ShowTabLooks(const Screens::PanelContoller& tabs, ui::Color shownWords)
{
    for (std::size_t i = 0; i < tabs.tabsButton.size(); ++i) {
        ui::RectTransform* button = tabs.tabsButton[i].get();
        if (!button) continue;
        // A negative index matches no button and leaves them in the plain look.
        const bool shown = static_cast<int>(i) == tabs.currentSelectedTabIndex;
        if (auto* plate = button->GetComponent<ui::Image>()) plate->SetColor(shown ? kTabShown : kTab);
        if (auto* words = button->gameObject().GetComponentInChildren<ui::Text>(true))
            words->SetColor(shown ? shownWords : kTabWords);
    }
}

}  // namespace

std::string TabButtonName(ItemType type) { return std::string("ThemeTab_") + ToString(type); }
std::string TabName(ItemType type) { return std::string("ThemeList_") + ToString(type); }

const char* TabWords(ItemType type)
{
    switch (type) {
    case ItemType::Car: return "CARS";
    case ItemType::Environment: return "SCENES";
    case ItemType::Road: return "ROADS";
    case ItemType::Trail: return "TRAILS";
    case ItemType::Charecter: return "PEOPLE";
    }
    return "";
}

void BuildThemeSelectionScreen(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "THEMES";
    options.height = kPanelHeight;
    options.closeButton = true;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    // No veil of its own: over home the board above the panel is the preview (the clear backdrop
    // still keeps the pointer off it); the preview veils a level's popup instead.
    frame.motion.backdrop.Reset();
    frame.backdrop.SetAlpha(0.f);
    const float bottom = Kit::Size::Banner + 8.f;
    // The lower edge of the reference screen lies half its height below the middle. With bottom at
    // 108 the panel's centre is 108 + 286 = 394 above that edge, which leaves its own lower edge
    // at 108.
    frame.panel.SetAnchoredPosition({0.f, -Kit::Size::Reference.y / 2 + bottom + kPanelHeight / 2});
    frame.close->gameObject().SetName("ThemeBackButton");

    auto& screen = root.AddComponent<ThemeSelectionScreenController>();
    auto& tabs = root.AddComponent<Screens::PanelContoller>();
    // The pictures keep their own colours; the plates and words are restyled below.
    tabs.selectedIconColor = screen.themeButtonIconSelect;
    screen.panelContoller = &tabs;
    screen.preview = &root.AddComponent<ThemePreview>();
    screen.preview->backdrop = &frame.backdrop;
    root.AddComponent<Screens::CoinShowHide>();
    engine::Ref<ThemeSelectionScreenController> self(&screen);
    frame.close->onClick.AddListener([self] {
        if (ThemeSelectionScreenController* s = self.get()) s->BackButtonClick();
    });
    engine::Ref<Screens::PanelContoller> panel(&tabs);
    // The int argument is ignored because ShowTabLooks reads the current index from the panel. The
    // looks change before the controller is told.
    tabs.onPanelChange.Connect(screen, [self, panel](int) {
        ThemeSelectionScreenController* s = self.get();
        if (!s) return;
        if (Screens::PanelContoller* t = panel.get()) ShowTabLooks(*t, s->themeButtonIconSelect);
        s->OnTabChanged();
    });

    ui::RectTransform& body = frame.body;
    const float width = Kit::Size::PopupWidth - 2 * Kit::Size::Margin;
    // Five tabs and four gaps fill the row: a width of 600 gives (600 - 32) / 5 = 113.6, and the
    // fifth tab starts at 486.4 and ends at 600. Both numbers must follow allItemTypes if it
    // grows.
    const float tabWidth = (width - 4 * kTabGap) / 5;
    auto& row = ui::CreateElement("Tabs", &body);
    row.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    row.SetPivot({0.5f, 1.f});
    row.SetSizeDelta({0.f, kTabHeight});
    row.SetAnchoredPosition({0.f, 0.f});
    // The marker under the tab shown.
    auto& marker = ui::CreateElement("TabMarker", &row);
    ui::PlaceAt(marker, {0.5f, 0.f}, {0.f, -10.f}, {tabWidth - 24.f, 8.f});
    // Centred 10 below the row and 8 high, the marker covers 6 to 14 of the 18 left free above the
    // list well.
    marker.SetPivot({0.5f, 0.5f});
    auto& markerImage = marker.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(markerImage, 4.f);
    markerImage.SetColor(Kit::Palette::Yellow);
    markerImage.raycastTarget = false;
    tabs.tabHighlighterRect = &marker;

    auto& well = ui::CreateElement("ListWell", &body);
    ui::Stretch(well, {0.f, 0.f, 0.f, kTabHeight + 18.f});
    auto& wellImage = well.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(wellImage, 18.f);
    wellImage.SetColor(Kit::Palette::PanelInset);
    auto& lists = ui::CreateElement("Lists", &well);
    ui::Stretch(lists, {kListPadding, kListPadding, kListPadding, kListPadding});
    // One scroll area serves the lists of all categories: it gets no content or view port here,
    // and the panel holds those of each tab beside it.
    auto& scroll = lists.gameObject().AddComponent<ui::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.movementType = ui::ScrollRect::MovementType::Elastic;
    scroll.inertia = true;
    tabs._scrollRect = &scroll;

    // Counts with the loop, which fixes the tabs' order from left to right and the index each
    // button sends.
    int index = 0;
    for (ItemType type : allItemTypes) {
        tabs.tabsButton.emplace_back(&TabButton(row, type, index++, tabWidth, tabs));
        Tab(lists, type, tabs);
    }
}

}  // namespace ThemeSelection
