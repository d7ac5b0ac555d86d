/*
 * Swaps scenes in a coroutine: it raises the loading panel, waits a second, unloads the outgoing
 * scene, then starts loading the next. LoadEnvironmentScene and GoTo_GamePlayScene_At_GameStart
 * both reach it through LoadScene, with their follow-up work passed as a callback. currentScene
 * carries the outgoing scene from one swap to the next, so Load reads it before overwriting it.
 */
#include "flow/SceneController.h"

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SingletonComponent.h"
#include "themes/ThemeSavedDataManager.h"

namespace Manager {

void SceneController::Awake() { engine::ClaimPersistentInstance(Instance, *this); }

Scene SceneController::SelectedEnvironment()
{
    return EnvironmentScene(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber());
}

void SceneController::LoadEnvironmentScene(int number, const std::function<void()>& afterSceneLoad)
{
    // Checked here so that EnvironmentScene below cannot throw: 0 or 12 is logged and dropped, and
    // the action does not run.
    if (number < 1 || number > kEnvironmentSceneCount) {
        engine::Log::Error("[SceneController] There is no environment scene number " + std::to_string(number));
        return;
    }
    const Scene scene = EnvironmentScene(number);
    if (SceneController* scenes = Instance.get()) {
        scenes->LoadScene(scene, nullptr, afterSceneLoad);
        return;
    }
    engine::Engine::Get().LoadScene(ToString(scene));
    if (afterSceneLoad) afterSceneLoad();
}

void SceneController::LoadScene(Scene sceneToLoad, std::function<void()> onstartSceneLoad, std::function<void()> afterSceneLoad)
{
    StartCoroutine(Load(sceneToLoad, std::move(onstartSceneLoad), std::move(afterSceneLoad)));
}

// The callbacks are taken by value because they must outlive the caller across the wait;
// references could dangle by then.
engine::Routine SceneController::Load(Scene sceneToLoad, std::function<void()> onstartSceneLoad,
                                      std::function<void()> afterSceneLoad)
{
    if (GameManager* manager = GameManager::Instance.get()) manager->Enable_Loading_Panel();
    co_await engine::WaitForSeconds(1.f);
    if (onstartSceneLoad) onstartSceneLoad();
    auto& engine = engine::Engine::Get();
    // Skipped when the recorded scene is not the active one.
    if (engine.activeSceneName() == ToString(currentScene)) engine.UnloadScene(ToString(currentScene));
    currentScene = sceneToLoad;
    engine.LoadSceneAsync(ToString(sceneToLoad));
    // The actions run at once, under the overlay, while the new scene is still loading.
    if (afterSceneLoad) afterSceneLoad();
}

void SceneController::GoTo_GamePlayScene_At_GameStart()
{
    GameManager* manager = GameManager::Instance.get();
    if (!manager) {
        engine::Log::Error("SceneController: no game manager to return home with");
        return;
    }
    manager->challengeType = CurrentChallengeType::Level;
    LoadScene(SelectedEnvironment(), nullptr, [] {
        // Looked up again, not captured: this runs at least a second later, when the manager may
        // be gone.
        GameManager* m = GameManager::Instance.get();
        if (!m) return;
        m->HideAllPopUp();
        m->Show_Screen(GeneralDataManager::Screen::Home, true);
        // Shown explicitly: Show_Screen does nothing when home is already the current screen.
        if (m->homeScreen) m->homeScreen->SetActive(true);
    });
}

}  // namespace Manager
