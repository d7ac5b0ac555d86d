/*
 * Registers the start-up scene and holds the function that builds it. RegisterGameScenes loads the
 * content catalogue first and then hands the builder to the engine. The builder makes one root
 * object with the managers and the canvas below it, and gives the game manager pointers to the
 * parts it works with.
 */
#include "app/GameScenes.h"

#include "flow/ContentCatalogue.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/GeneralDataManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/PopupTemplates.h"
#include "sound/SoundManager.h"

namespace app {
namespace {

namespace ui = engine::ui;

// The reference returned is to an element already parented and stretched over its parent.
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
    // Settings are applied before the game and sound managers are added, so these start with the
    // settings in place.
    data.ApplySettings(Manager::GameSettings::Load());
    auto& manager = root.AddComponent<Manager::GameManager>();
    root.AddComponent<Audio::SoundManager>();

    auto& canvasRect = ui::CreateElement("Canvas");
    canvasRect.transform().SetParent(&root.transform(), false);
    canvasRect.gameObject().AddComponent<ui::Canvas>();
    canvasRect.gameObject().AddComponent<ui::CanvasScaler>().matchWidthOrHeight = 0.5f;

    manager.canvas = &canvasRect.gameObject();
    manager.homeScreen = &FullScreen("HomeScreen", canvasRect).gameObject();
    manager.screenParent = &FullScreen("ScreenParent", canvasRect).gameObject();
    manager.popupsParent = &FullScreen("PopupParent", canvasRect).gameObject();
    auto& loading = FullScreen("LoadingPanel", canvasRect).gameObject();
    // The panel starts hidden; the manager gets its pointer.
    loading.SetActive(false);
    manager.loadingPanel = &loading;
    // Comes last, when the manager already has its canvas and parents.
    Screens::RegisterPopupTemplates(manager);
}

}  // namespace

void RegisterGameScenes()
{
    Manager::LoadContentCatalogue();
    engine::Engine::Get().RegisterScene(kStartupScene, BuildStartupScene);
}

}  // namespace app
