#pragma once
// The interface root of the game without a board: the managers, the real home screen, the
// popups, the coin counter and the toast, on the 540 x 960 reference, with presses through the
// real pointer path. The ad network answers nothing, so no advertisement covers the screens.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "assembly/HeadlessGame.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/GeneralDataManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinCounter.h"
#include "screens/HomeScreenController.h"
#include "screens/PopupTemplates.h"
#include "screens/ToastManager.h"
#include "screens/kit/CanvasSetup.h"
#include "sound/HapticSoundController.h"
#include "sound/SoundManager.h"
#include "tests/support/EngineTest.h"

namespace home_testing {

class HomeTest : public testing_support::EngineTest {
protected:
    using Popup = Manager::GeneralDataManager::Popup;

    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Prefs::UseInMemory();
        engine::Device::Reset();
        engine::Device::SetReachabilityOverride(true);
        engine::Screen::SetSize(540, 960);
        GamePlay::HeadlessGame::RegisterContent();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::Device::SetReachabilityOverride(std::nullopt);
        engine::Device::SetSharer(nullptr);
        engine::Device::Reset();
    }

    // One launch: what the start-up scene holds, minus the splash and the board.
    void Launch()
    {
        auto& root = engine::GameObject::Create("GameRoot");
        root.AddComponent<Manager::GeneralDataManager>().ApplySettings(Manager::GameSettings::Load());
        game = &root.AddComponent<Manager::GameManager>();
        root.AddComponent<Audio::SoundManager>();
        root.AddComponent<Audio::HapticSoundController>();
        Ads::AdsSettings ads = Ads::AdsSettings::Load();
        ads.network.noNetwork = true;
        root.AddComponent<Ads::AdsManager>().ApplySettings(ads);
        auto& canvas = engine::ui::CreateElement("Canvas");
        canvas.transform().SetParent(&root.transform(), false);
        Screens::Kit::SetUpCanvas(canvas);
        game->canvas = &canvas.gameObject();
        game->homeScreen = &Screens::HomeScreenController::Build(canvas);
        game->screenParent = &Full("ScreenParent", canvas);
        game->popupsParent = &Full("PopupParent", canvas);
        auto& counter = Screens::BuildCoinCounter(canvas);
        game->coinObj = &counter;
        Screens::BuildCoinFlight(canvas, counter);
        auto& loading = Full("LoadingPanel", canvas);
        loading.SetActive(false);
        game->loadingPanel = &loading;
        Screens::RegisterPopupTemplates(*game);
        OnRoot(root);
        Frames(2);
    }
    // More of the start-up scene, before its first frame.
    virtual void OnRoot(engine::GameObject&) {}

    static engine::GameObject& Full(const std::string& name, engine::ui::RectTransform& parent)
    {
        auto& rect = engine::ui::CreateElement(name, &parent);
        engine::ui::Stretch(rect);
        return rect.gameObject();
    }

    // The active object of that name under `root` (the whole canvas when none).
    engine::GameObject* Find(const std::string& name, engine::GameObject* root = nullptr) const
    {
        engine::GameObject& from = root ? *root : *game->canvas;
        if (from.name() == name) return &from;
        for (auto* rect : from.GetComponentsInChildren<engine::ui::RectTransform>())
            if (rect->gameObject().name() == name) return &rect->gameObject();
        return nullptr;
    }
    // Presses and lets go in the middle of the named control, as a finger would.
    void Tap(const std::string& name, engine::GameObject* root = nullptr)
    {
        engine::GameObject* target = Find(name, root);
        ASSERT_NE(target, nullptr) << "nothing named " << name << " on screen";
        const engine::Vec2 at = target->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        engine::Input::QueuePointerDown(at);
        Frames(1);
        engine::Input::QueuePointerUp(at);
        Frames(1);
    }
    void PressBack()
    {
        engine::Input::QueueKeyDown(engine::Key::Escape);
        engine::Input::QueueKeyUp(engine::Key::Escape);
        Frames(1);
    }

    const std::vector<Popup>& OpenPopups() const { return Manager::GeneralDataManager::Instance->currentOpenedPopupList; }
    bool IsOpen(Popup popup) const
    {
        const auto& open = OpenPopups();
        return std::find(open.begin(), open.end(), popup) != open.end();
    }
    engine::GameObject* TopPopup() const { return Manager::GeneralDataManager::ActivePopUpObj.get(); }
    // The messages of the toasts on screen.
    std::vector<std::string> Toasts() const
    {
        std::vector<std::string> messages;
        for (engine::Transform* child : game->canvas->transform().children())
            if (child->gameObject().GetComponent<Screens::ToastManager>())
                messages.push_back(child->GetChild(0).gameObject().GetComponent<engine::ui::Text>()->text());
        return messages;
    }
    static std::string LastLink()
    {
        const auto& links = engine::Device::openedLinks();
        return links.empty() ? std::string() : links.back();
    }

    Manager::GameManager* game = nullptr;
};

}  // namespace home_testing
