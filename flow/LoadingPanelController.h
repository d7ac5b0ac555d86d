#pragma once
// The loading overlay: clouds close over the screen ("In") while a scene swaps, the camera zooms
// out, and when the new board is ready the clouds open ("Out"), the camera zooms back in and the
// overlay hides.
#include "platform/routine/Routine.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
}

namespace Manager {

class LoadingPanelController : public engine::SingletonComponent<LoadingPanelController> {
public:
    float zoomSize = 3.5f;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnEnable() override;

    void Set_Disable();
    void CameraZoomOut();
    void CameraZoomIn();
    void KillAnimations(engine::tween::Tween& animation);
    // The end of the "Out" animation.
    void OnOutAnimationEnd();
    static engine::Routine HighlightScreenLater(engine::Ref<engine::GameObject> screen);

    // Builds the overlay's look and its two animations under `overlay`.
    static void Build(engine::GameObject& overlay);

private:
    engine::tween::Tween _zoomIn;
    engine::tween::Tween _zoomOut;
};

}  // namespace Manager
