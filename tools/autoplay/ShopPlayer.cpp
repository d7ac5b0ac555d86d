#include "tools/autoplay/ShopPlayer.h"

#include <algorithm>
#include <cmath>

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/PanelContoller.h"
#include "themes/ButtonState.h"
#include "themes/ShopThemeItemUiManager.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeItemLoad.h"
#include "themes/ThemeSavedDataManager.h"
#include "themes/ThemeSelectionScreen.h"
#include "tools/autoplay/BotChoices.h"
#include "tools/autoplay/ScreenButtons.h"

namespace autoplay {

using Manager::CarSceneRentRewardData;
using ThemeSelection::ShopThemeItemUiManager;
using ThemeSelection::ThemeCatalogue;
using ThemeSelection::ThemeItemLoad;
using ThemeSelection::ThemeSavedDataManager;

namespace {

// A little after an ad or the loading overlay, before the next press.
constexpr double kQuietSeconds = 0.5;
// Back pressed and the screen still there: pressed again after this long.
constexpr double kBackPatience = 2.5;
// Drags that may be spent bringing one card into view.
constexpr int kDragsPerCard = 6;
// A tab filled afresh is looked at this long after its cards show.
constexpr double kTabSettleSeconds = 0.8;
// A drag spans at most this share of the list's width, so it starts and ends inside it.
constexpr float kDragShare = 0.7f;

// Owned for good, or on a running rent: a card that selects when tapped.
bool Usable(ItemType type, int number)
{
    return !ThemeSavedDataManager::Is_Theme_Locked(type, number) ||
           CarSceneRentRewardData::ItemIsActivatedFor24Hour(type, number);
}

bool ForSale(ItemType type, int number)
{
    return (type == ItemType::Car || type == ItemType::Environment) && !Usable(type, number);
}

ThemeItemLoad* TabOf(engine::GameObject& screen, ItemType type)
{
    for (ThemeItemLoad* tab : screen.GetComponentsInChildren<ThemeItemLoad>(true))
        if (tab->itemType == type && tab->gameObject().IsAlive()) return tab;
    return nullptr;
}

template <class T>
const T& Pick(const std::vector<T>& from, BotChoices& choices)
{
    return from[static_cast<std::size_t>(choices.Between(0, static_cast<int>(from.size()) - 1))];
}

}  // namespace

bool ShopPlayer::CanAffordATheme()
{
    const int coins = Manager::CommonGameData::Coin();
    for (ItemType type : {ItemType::Car, ItemType::Environment})
        for (const auto& entry : ThemeCatalogue::GetCategoryItems(type))
            if (ForSale(type, entry.index) && entry.coinPrice <= coins) return true;
    return false;
}

std::vector<ShopPlayer::Goal> ShopPlayer::Plan(const ShopWishes& wishes, BotChoices& choices, bool lookAround)
{
    std::vector<Goal> goals;
    if (lookAround)
        for (ItemType type : ThemeSelection::allItemTypes) goals.push_back({Goal::Kind::Look, type, 0});

    const int coins = Manager::CommonGameData::Coin();
    std::vector<Goal> buys;
    for (ItemType type : {ItemType::Car, ItemType::Environment})
        for (const auto& entry : ThemeCatalogue::GetCategoryItems(type))
            if (ForSale(type, entry.index) && entry.coinPrice <= coins) buys.push_back({Goal::Kind::Buy, type, entry.index});
    std::optional<ItemType> bought;
    if (!buys.empty() && choices.Chance(wishes.buy)) {
        goals.push_back(Pick(buys, choices));
        bought = goals.back().type;
    }

    // Another theme in use, though not in the category just bought: that one is wanted as it is.
    std::vector<Goal> picks;
    for (ItemType type : ThemeSelection::allItemTypes) {
        if (type == bought) continue;
        const int selected = ThemeSavedDataManager::Get_CategoryThemeNumber(type);
        for (const auto& entry : ThemeCatalogue::GetCategoryItems(type))
            if (entry.index != selected && Usable(type, entry.index)) picks.push_back({Goal::Kind::Select, type, entry.index});
    }
    if (!picks.empty() && choices.Chance(wishes.select)) goals.push_back(Pick(picks, choices));

    std::vector<ItemType> winnable;
    for (ItemType type : {ItemType::Road, ItemType::Trail, ItemType::Charecter})
        if (!ThemeSavedDataManager::IsAllItemUnlocked(type)) winnable.push_back(type);
    if (!winnable.empty() && choices.Chance(wishes.video)) goals.push_back({Goal::Kind::Video, Pick(winnable, choices), 0});

    // Nothing wanted: a look at one tab, and out again.
    if (goals.empty())
        goals.push_back(
            {Goal::Kind::Look,
             Pick(std::vector<ItemType>(std::begin(ThemeSelection::allItemTypes), std::end(ThemeSelection::allItemTypes)),
                  choices),
             0});
    return goals;
}

ShopPlayer::ShopPlayer(engine::GameObject& screen, std::vector<Goal> goals, BotChoices& choices)
    : screen_(&screen), goals_(std::move(goals)), choices_(choices)
{}

bool ShopPlayer::IsFor(const engine::GameObject& screen) const { return screen_.get() == &screen; }

bool ShopPlayer::open() const
{
    const engine::GameObject* screen = screen_.get();
    return screen && !screen->pendingDestroy;
}

void ShopPlayer::Done(double now)
{
    ++next_;
    drags_ = 0;
    listAt_.reset();
    notBefore_ = now + choices_.Seconds(0.4, 0.9);
}

ShopPlayer::Step ShopPlayer::Look(double now, double quietSince)
{
    engine::GameObject* screen = screen_.get();
    if (!screen || now - quietSince < kQuietSeconds) return {};
    // The screen enters: a moment to take it in.
    if (notBefore_ < 0) notBefore_ = now + choices_.Seconds(0.5, 1.0);
    if (now < notBefore_) return {};
    if (!leaving()) return ForGoal(goals_[next_], now);

    if (backPressedAt_ >= 0 && now - backPressedAt_ < kBackPatience) return {};
    const auto at = PressableButton(*screen, "ThemeBackButton");
    if (!at) return {};
    backPressedAt_ = now;
    return {Want::Tap, *at, *at, {}};
}

ShopPlayer::Step ShopPlayer::ForGoal(const Goal& goal, double now)
{
    engine::GameObject& screen = *screen_.get();
    auto* tabs = screen.GetComponent<Screens::PanelContoller>();
    ThemeItemLoad* tab = TabOf(screen, goal.type);
    if (!tabs || !tab) {
        ++givenUp_;
        Done(now);
        return {};
    }
    // 1. The goal's tab.
    if (tabs->currentSelectedTabIndex != static_cast<int>(goal.type)) {
        const std::string name = ThemeSelection::TabButtonName(goal.type);
        const auto at = PressableButton(screen, name);
        if (!at) return {};
        notBefore_ = now + choices_.Seconds(0.3, 0.6);
        return {Want::Tap, *at, *at, {}};
    }
    if (!tab->filled()) return {};
    engine::ui::ScrollRect* scroll = tabs->_scrollRect.get();
    engine::ui::RectTransform* port = scroll ? scroll->viewport.get() : nullptr;
    engine::ui::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!port || !content) return {};
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::ui::Rect view = port->ScreenRect();

    // 2. A tab filled afresh is looked at before anything is pressed: worth a picture, with the
    // looks of the cards in view.
    const std::string tabShown = std::string("theme-") + ThemeSelection::ToString(goal.type);
    if (std::find(seenTabs_.begin(), seenTabs_.end(), tabShown) == seenTabs_.end()) {
        // The cards take their looks a moment after the list is shown.
        if (!settling_) {
            settling_ = true;
            notBefore_ = now + kTabSettleSeconds;
            return {};
        }
        settling_ = false;
        seenTabs_.push_back(tabShown);
        Step look;
        look.shows.push_back(tabShown);
        for (ShopThemeItemUiManager* card : tab->Cards()) {
            const float x = card->GetComponent<engine::ui::RectTransform>()->ScreenRect().center().x;
            if (x > view.x && x < view.xMax())
                look.shows.push_back(std::string("card-") + ThemeSelection::ToString(card->_currentButtonState));
        }
        notBefore_ = now + choices_.Seconds(0.6, 1.2);
        return look;
    }

    switch (goal.kind) {
    case Goal::Kind::Look: Done(now); return {};
    case Goal::Kind::Video: {
        const auto at = PressableButton(tab->gameObject(), "ThemeWatchVideoButton");
        Done(now);
        if (!at) return {};
        return {Want::Tap, *at, *at, {}};
    }
    case Goal::Kind::Buy:
    case Goal::Kind::Select: break;
    }

    // 3. The card: in view, and the list at rest, it is tapped; else the list is dragged sideways.
    ShopThemeItemUiManager* card = nullptr;
    for (ShopThemeItemUiManager* c : tab->Cards())
        if (c->shopItemData.index == goal.number) card = c;
    if (!card) {
        ++givenUp_;
        Done(now);
        return {};
    }
    const float listAt = content->anchoredPosition().x;
    if (listAt_ && std::abs(listAt - *listAt_) > 0.5f) {
        listAt_ = listAt;
        return {};
    }
    listAt_ = listAt;
    const engine::ui::Rect at = card->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const float off = at.center().x - view.center().x;
    const float room = (view.width - at.width) / 2;
    if (std::abs(off) <= room + 2.f) {
        if (const auto tap = PressableButton(tab->gameObject(), card->gameObject().name())) {
            Done(now);
            return {Want::Tap, *tap, *tap, {}};
        }
    }
    if (++drags_ > kDragsPerCard) {
        ++givenUp_;
        Done(now);
        return {};
    }
    const float span = std::clamp(off, -kDragShare * view.width, kDragShare * view.width);
    const engine::Vec2 middle = view.center();
    notBefore_ = now + choices_.Seconds(0.9, 1.3);
    listAt_.reset();
    return {Want::Drag, middle + engine::Vec2{span / 2, 0.f}, middle - engine::Vec2{span / 2, 0.f}, {}};
}

}  // namespace autoplay
