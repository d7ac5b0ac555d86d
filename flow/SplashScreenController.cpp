/*
 * Exposes two actions by name in Awake, then Start schedules both by those names: the first scene
 * swap and the splash's own closing.
 */
#include "flow/SplashScreenController.h"

#include "flow/SceneController.h"

namespace Manager {

void SplashScreenController::Awake()
{
    Expose("GoTo_GamePlayScene", [] {
        if (SceneController* scenes = SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_SplashOff();
    });
    Expose("LoadNextScreen", [this] { LoadNextScreen(); });
}

void SplashScreenController::Start()
{
    Invoke("GoTo_GamePlayScene", 0.5f);
    // The splash closes by itself when no advertisement closes it first.
    Invoke("LoadNextScreen", showSeconds);
}

void SplashScreenController::LoadNextScreen()
{
    // A second call, such as the timer after an earlier close, stops here, so the signal does not
    // fire twice.
    if (!gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    onSplashClosed.Invoke();
    engine::Destroy(&gameObject());
}

}  // namespace Manager
