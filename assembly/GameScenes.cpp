/*
 * Registers the start-up scene and the game's content with the engine. When that scene loads, its
 * builder makes one root object with the managers and, below it, a canvas with the home screen,
 * screen and popup parents and overlays. The game manager is given pointers to these as they are
 * made, and the popup and play templates are registered with it last. Creation order on the canvas
 * matters, as it decides what covers what.
 */
#include "assembly/GameScenes.h"

#include "ads/AdLoaderPanelController.h"
#include "ads/AdsManager.h"
#include "ads/MoreGameAd_Manager.h"
#include "assembly/GameplayContent.h"
#include "flow/ContentCatalogue.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/GeneralDataManager.h"
#include "flow/LoadingPanelController.h"
#include "flow/SceneController.h"
#include "flow/SplashScreenController.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "play/GamePlayScreen.h"
#include "screens/CoinCounter.h"
#include "screens/HomeScreenController.h"
#include "screens/PopupTemplates.h"
#include "screens/SplashLook.h"
#include "screens/kit/CanvasSetup.h"
#include "sound/HapticSoundController.h"
#include "sound/SoundManager.h"

namespace app {
namespace {

namespace ui = engine::ui;

ui::RectTransform& FullScreen(const std::string& name, ui::RectTransform& parent)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::Stretch(rect);
    return rect;
}

// The start-up scene: the managers that live for the whole run, beside the interface root that
// carries the home screen, the screen and popup parents and the overlays.
void BuildStartupScene()
{
    auto& root = engine::GameObject::Create("GameRoot");
    auto& data = root.AddComponent<Manager::GeneralDataManager>();
    // Settings are applied as soon as the component exists, before the other managers are added.
    data.ApplySettings(Manager::GameSettings::Load());
    auto& manager = root.AddComponent<Manager::GameManager>();
    root.AddComponent<Audio::SoundManager>();
    root.AddComponent<Manager::SceneController>();
    root.AddComponent<Audio::HapticSoundController>();
    root.AddComponent<Ads::AdsManager>().ApplySettings(Ads::AdsSettings::Load());
    root.AddComponent<Ads::MoreGameAd_Manager>().ApplySettings(Ads::MoreGamesSettings::Load());

    auto& canvasRect = ui::CreateElement("Canvas");
    canvasRect.transform().SetParent(&root.transform(), false);
    Screens::Kit::SetUpCanvas(canvasRect);

    manager.canvas = &canvasRect.gameObject();
    // Siblings made later lie over earlier ones: home screen, screens, popups, coin counter,
    // loading panel, ad loader, and the splash on top.
    manager.homeScreen = &Screens::HomeScreenController::Build(canvasRect);
    manager.screenParent = &FullScreen("ScreenParent", canvasRect).gameObject();
    manager.popupsParent = &FullScreen("PopupParent", canvasRect).gameObject();
    // Over the popups' veils, under the overlays.
    auto& counter = Screens::BuildCoinCounter(canvasRect);
    manager.coinObj = &counter;
    Screens::BuildCoinFlight(canvasRect, counter);
    auto& loading = FullScreen("LoadingPanel", canvasRect).gameObject();
    Manager::LoadingPanelController::Build(loading);
    // Built first and then switched off, so the panel is complete but hidden until it is needed.
    loading.SetActive(false);
    manager.loadingPanel = &loading;
    auto& adLoader = FullScreen("AdLoaderPanel", canvasRect).gameObject();
    Ads::AdLoaderPanelController::Build(adLoader);
    adLoader.SetActive(false);
    manager.adLoaderPanel = &adLoader;

    auto& splash = FullScreen("SplashScreen", canvasRect);
    auto& splashController = splash.gameObject().AddComponent<Manager::SplashScreenController>();
    // The look takes its duration from the controller, so the controller has to be added first and
    // the time is kept in one place.
    Screens::BuildSplashLook(splash, splashController.showSeconds);
    manager.splashScreen = &splash.gameObject();
    Screens::RegisterPopupTemplates(manager);
    // Content registration already made this call with null, before a manager existed; this one
    // passes the manager.
    GamePlay::RegisterPlayTemplates(&manager);
}

}  // namespace

void RegisterGameScenes()
{
    // The catalogue comes first, since the gameplay content is registered on top of it.
    Manager::LoadContentCatalogue();
    GamePlay::RegisterGameplayContent();
    engine::Engine::Get().RegisterScene(kStartupScene, BuildStartupScene);
}

}  // namespace app
