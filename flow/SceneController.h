#pragma once
// Swaps the environment scene behind the loading overlay. Every new level, retry, challenge and
// return home goes through here, even when the environment stays the same.
#include <functional>

#include "flow/SceneType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Manager {

class SceneController : public engine::Component {
public:
    static inline engine::Ref<SceneController> Instance;

    Scene currentScene = Scene::Loading;

    void Awake() override;

    // Both actions may be empty. The swap is neither queued nor guarded: the last one asked for wins.
    void LoadScene(Scene sceneToLoad, std::function<void()> onstartSceneLoad, std::function<void()> afterSceneLoad);
    // Back to the home screen over a fresh board of the selected environment.
    void GoTo_GamePlayScene_At_GameStart();
    void GoTo_GamePlayScene_At_SplashOff() { GoTo_GamePlayScene_At_GameStart(); }
    // The environment scene of the selected environment theme.
    static Scene SelectedEnvironment();
    // Swaps in an environment scene by its theme number; the action runs at once, while the new
    // scene loads. Without a scene controller (tools, some tests) the scene is replaced at the end
    // of the frame.
    static void LoadEnvironmentScene(int number, const std::function<void()>& afterSceneLoad);

private:
    engine::Routine Load(Scene sceneToLoad, std::function<void()> onstartSceneLoad, std::function<void()> afterSceneLoad);
};

}  // namespace Manager
