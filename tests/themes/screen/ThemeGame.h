#pragma once
// A headless game for the theme screen and the theme popups: a fixture board behind the home
// screen, the game's 540 x 960 canvas, a scene controller, quick advertisements, the wall clock
// stopped at a known local time, and taps through the real pointer path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/LocalTime.h"
#include "flow/SceneController.h"
#include "platform/ads/AdInspector.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/PanelContoller.h"
#include "screens/ToastManager.h"
#include "screens/kit/CanvasSetup.h"
#include "tests/level/board/GameFixture.h"
#include "themes/ShopThemeItemUiManager.h"
#include "themes/ThemeItemLoad.h"
#include "themes/ThemeSelectionScreen.h"
#include "themes/ThemeSelectionScreenController.h"

namespace theme_game {

using Popup = Manager::GeneralDataManager::Popup;
using ThemeSelection::ItemType;

class ThemeGame : public board_testing::GameFixture {
protected:
    static constexpr float kVideoSeconds = 2.f;

    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Time::SetNow(start);
        engine::Device::SetReachabilityOverride(true);
    }
    void TearDown() override
    {
        engine::Time::SetNow(std::nullopt);
        engine::Device::SetReachabilityOverride(std::nullopt);
        GameFixture::TearDown();
        engine::ads::MobileAds::Configure({});
    }

    // The board of a fixture level stands behind home (or the level is in play).
    bool Launch(bool inLevel = false, const std::string& level = "two_cars.json")
    {
        if (!Build(level, Mode::Level, 575, inLevel)) return false;
        Manager::GameManager& manager = game.Game();
        Screens::Kit::SetUpCanvas(*manager.canvas->GetComponent<engine::ui::RectTransform>());
        manager.gameObject().AddComponent<Manager::SceneController>();
        Ads::AdsSettings ads;
        ads.network.loadLatencySeconds = 0.2f;
        ads.network.interstitialCloseSeconds = 0.5f;
        ads.network.rewardedVideoSeconds = kVideoSeconds;
        Ads::AdsManager::inst->ApplySettings(ads);
        game.Frames(2);
        return true;
    }

    Manager::GameManager& Manager() { return game.Game(); }
    bool IsOpen(Popup popup) const
    {
        const auto& list = Manager::GeneralDataManager::Instance->currentOpenedPopupList;
        return std::find(list.begin(), list.end(), popup) != list.end();
    }

    // From home, as the home screen's shop button opens it; or over the popup open now.
    ThemeSelection::ThemeSelectionScreenController& OpenShop(bool overPopup = false)
    {
        Manager().Show_Popup(Popup::ThemeSelection, !overPopup);
        EXPECT_TRUE(WaitFilled(ItemType::Car));
        return *ThemeSelection::ThemeSelectionScreenController::Instance();
    }
    ThemeSelection::ThemeItemLoad* Tab(ItemType type) const
    {
        for (auto* tab : engine::FindObjectsOfType<ThemeSelection::ThemeItemLoad>(true))
            if (tab->itemType == type && tab->gameObject().IsAlive()) return tab;
        return nullptr;
    }
    bool WaitFilled(ItemType type)
    {
        return game.RunUntil([&] { return Tab(type) && Tab(type)->filled(); }, 3.f);
    }
    void ShowTab(ItemType type)
    {
        Tap(ThemeSelection::TabButtonName(type));
        ASSERT_TRUE(WaitFilled(type)) << ThemeSelection::ToString(type);
    }
    ThemeSelection::ShopThemeItemUiManager* Card(ItemType type, int number) const
    {
        if (auto* tab = Tab(type))
            for (auto* card : tab->Cards())
                if (card->shopItemData.index == number) return card;
        return nullptr;
    }

    // Slides the tab's list until the card stands in the middle of it (or as near as the list's
    // ends allow), as a player's drag would.
    void ScrollTo(ThemeSelection::ShopThemeItemUiManager& card)
    {
        auto* screen = ThemeSelection::ThemeSelectionScreenController::Instance();
        auto* scroll = screen->panelContoller->_scrollRect.get();
        engine::ui::RectTransform& content = *scroll->content;
        const float offset =
            card.GetComponent<engine::ui::RectTransform>()->CanvasRect().center().x - scroll->viewport->CanvasRect().center().x;
        content.SetAnchoredPosition(content.anchoredPosition() - engine::Vec2{offset, 0.f});
        game.RunFor(0.6f);
    }

    // The shown object of that name, looked for in the popups.
    engine::GameObject* Shown(const std::string& name) const
    {
        engine::Transform& popups = game.Game().popupsParent->transform();
        for (auto* button : popups.gameObject().GetComponentsInChildren<engine::ui::Button>())
            if (button->gameObject().name() == name) return &button->gameObject();
        return nullptr;
    }
    void Tap(engine::GameObject& target)
    {
        const engine::Vec2 at = target.GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        engine::Input::QueuePointerDown(at);
        game.Frames(1);
        engine::Input::QueuePointerUp(at);
        game.Frames(1);
    }
    void Tap(const std::string& name)
    {
        engine::GameObject* target = Shown(name);
        ASSERT_NE(target, nullptr) << name << " is not on screen";
        Tap(*target);
    }
    // A rewarded video: shown, then watched to its end and closed, or closed early.
    void WatchVideo(bool toTheEnd = true)
    {
        ASSERT_TRUE(game.RunUntil([] { return engine::ads::AdInspector::ShowingFullScreenAd().has_value(); }, 3.f))
            << "no video came";
        if (toTheEnd) game.RunFor(kVideoSeconds + 0.2f);
        TapAd(engine::ads::kCloseButtonName);
        if (!toTheEnd) TapAd(engine::ads::kConfirmCloseButtonName);
        game.RunFor(0.2f);
    }
    void TapAd(const std::string& button)
    {
        const auto centre = engine::ads::AdInspector::ButtonCentre(button);
        ASSERT_TRUE(centre) << button << " is not on screen";
        engine::Input::QueuePointerDown(*centre);
        engine::Input::QueuePointerUp(*centre);
        game.Frames(2);
    }
    // The message of the toast on screen, if any.
    std::string Toast() const
    {
        for (auto* toast : engine::FindObjectsOfType<Screens::ToastManager>())
            if (toast->transform().childCount() > 0)
                if (auto* text = toast->transform().GetChild(0).gameObject().GetComponent<engine::ui::Text>())
                    return text->text();
        return {};
    }

    // Mid-June: no daylight-saving change near it.
    const Manager::TimePoint start = *Manager::ParsePointInTime("06/15/2025 12:00:00");
};

}  // namespace theme_game
