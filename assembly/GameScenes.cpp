#include "assembly/GameScenes.h"

#include "ads/AdLoaderPanelController.h"
#include "ads/AdsManager.h"
#include "assembly/GameplayContent.h"
#include "flow/ContentCatalogue.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/GeneralDataManager.h"
#include "flow/LoadingPanelController.h"
#include "flow/SceneController.h"
#include "flow/SplashScreenController.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "play/GamePlayScreen.h"
#include "screens/HomeScreen.h"
#include "screens/PopupTemplates.h"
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
    data.ApplySettings(Manager::GameSettings::Load());
    auto& manager = root.AddComponent<Manager::GameManager>();
    root.AddComponent<Audio::SoundManager>();
    root.AddComponent<Manager::SceneController>();
    root.AddComponent<Audio::HapticSoundController>();
    root.AddComponent<Ads::AdsManager>().ApplySettings(Ads::AdsSettings::Load());

    auto& canvasRect = ui::CreateElement("Canvas");
    canvasRect.transform().SetParent(&root.transform(), false);
    canvasRect.gameObject().AddComponent<ui::Canvas>();
    canvasRect.gameObject().AddComponent<ui::CanvasScaler>().matchWidthOrHeight = 0.5f;

    manager.canvas = &canvasRect.gameObject();
    manager.homeScreen = &Screens::HomeScreen::Build(canvasRect);
    manager.screenParent = &FullScreen("ScreenParent", canvasRect).gameObject();
    manager.popupsParent = &FullScreen("PopupParent", canvasRect).gameObject();
    auto& loading = FullScreen("LoadingPanel", canvasRect).gameObject();
    Manager::LoadingPanelController::Build(loading);
    loading.SetActive(false);
    manager.loadingPanel = &loading;
    auto& adLoader = FullScreen("AdLoaderPanel", canvasRect).gameObject();
    Ads::AdLoaderPanelController::Build(adLoader);
    adLoader.SetActive(false);
    manager.adLoaderPanel = &adLoader;

    auto& splash = FullScreen("SplashScreen", canvasRect);
    splash.gameObject().AddComponent<ui::Image>().SetColor({0.16f, 0.55f, 0.95f, 1.f});
    auto& name = ui::CreateElement("Title", &splash);
    ui::PlaceAt(name, {0.5f, 0.55f}, {0, 0}, {1000, 220});
    auto& title = name.gameObject().AddComponent<ui::Text>();
    title.SetText("VORNIQUE");
    title.fontSize = 150;
    title.font = "LeagueSpartan-Bold";
    title.alignment = ui::TextAnchor::MiddleCenter;
    splash.gameObject().AddComponent<Manager::SplashScreenController>();
    manager.splashScreen = &splash.gameObject();
    Screens::RegisterPopupTemplates(manager);
    GamePlay::RegisterPlayTemplates(&manager);
}

}  // namespace

void RegisterGameScenes()
{
    Manager::LoadContentCatalogue();
    GamePlay::RegisterGameplayContent();
    engine::Engine::Get().RegisterScene(kStartupScene, BuildStartupScene);
}

}  // namespace app
