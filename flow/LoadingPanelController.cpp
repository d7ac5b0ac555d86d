#include "flow/LoadingPanelController.h"

#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "flow/ScreenActions.h"
#include "level/LevelGenerator.h"
#include "platform/render/CameraFit.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace Manager {
namespace {

namespace ui = engine::ui;
using GamePlay::LevelGenerator;

void ApplyFraming(float value)
{
    if (LevelGenerator* generator = LevelGenerator::Instance())
        if (engine::CameraFit* fit = generator->cameraFit.get()) fit->horizontalFov = value;
}

std::shared_ptr<const engine::AnimatorController> OverlayController()
{
    static const auto controller = [] {
        // Two cloud banks slide in from the sides and meet in the middle, then part again.
        auto in = std::make_shared<engine::AnimationClip>("In", 0.5f);
        in->Track("CloudLeft", engine::AnimatedProperty::AnchoredPosition)
            .Key(0.f, engine::Vec2{-1100, 0})
            .Key(0.5f, engine::Vec2{-270, 0}, engine::tween::Ease::OutSine);
        in->Track("CloudRight", engine::AnimatedProperty::AnchoredPosition)
            .Key(0.f, engine::Vec2{1100, 0})
            .Key(0.5f, engine::Vec2{270, 0}, engine::tween::Ease::OutSine);
        in->Track("", engine::AnimatedProperty::Alpha).Key(0.f, 0.f).Key(0.25f, 1.f);
        auto out = std::make_shared<engine::AnimationClip>("Out", 0.8f);
        out->Track("CloudLeft", engine::AnimatedProperty::AnchoredPosition)
            .Key(0.f, engine::Vec2{-270, 0})
            .Key(0.8f, engine::Vec2{-1100, 0}, engine::tween::Ease::InSine);
        out->Track("CloudRight", engine::AnimatedProperty::AnchoredPosition)
            .Key(0.f, engine::Vec2{270, 0})
            .Key(0.8f, engine::Vec2{1100, 0}, engine::tween::Ease::InSine);
        out->Track("", engine::AnimatedProperty::Alpha).Key(0.5f, 1.f).Key(0.8f, 0.f);
        out->Event(0.1f, "CameraZoomIn");
        out->Event(0.8f, "OnOutAnimationEnd");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("In").AddTrigger("Out");
        c->AddState("Hidden").AddState("In", in).AddState("Shown").AddState("Out", out).AddState("Done");
        c->FromAnyState("In").When("In");
        c->Transition("In", "Shown").AfterExitTime();
        c->FromAnyState("Out").When("Out");
        c->Transition("Out", "Done").AfterExitTime();
        return c;
    }();
    return controller;
}

}  // namespace

engine::Routine LoadingPanelController::HighlightScreenLater(engine::Ref<engine::GameObject> screen)
{
    co_await engine::WaitForSeconds(0.5f);
    if (engine::GameObject* s = screen.get())
        if (auto* actions = s->GetComponent<ScreenActions>()) actions->PlayHighLightAnimation();
}

void LoadingPanelController::Awake()
{
    SetInstance();
    Expose("CameraZoomOut", [this] { CameraZoomOut(); });
    Expose("CameraZoomIn", [this] { CameraZoomIn(); });
    Expose("Set_Disable", [this] { Set_Disable(); });
    Expose("OnOutAnimationEnd", [this] { OnOutAnimationEnd(); });
}

void LoadingPanelController::OnEnable()
{
    // The clouds close whenever the overlay shows.
    if (engine::Animator* a = animator.get()) a->SetTrigger("In");
}

void LoadingPanelController::Set_Disable()
{
    if (engine::Animator* a = animator.get()) a->SetTrigger("Out");
    else OnOutAnimationEnd();
}

void LoadingPanelController::OnOutAnimationEnd()
{
    if (engine::GameObject* screen = GeneralDataManager::ActiveScreenObj.get())
        if (GameManager* manager = GameManager::Instance.get())
            // The overlay is off by then; the game manager lives on to run the call.
            manager->StartCoroutine(HighlightScreenLater(screen));
    gameObject().SetActive(false);
}

void LoadingPanelController::KillAnimations(engine::tween::Tween& animation)
{
    if (animation.IsActive() && animation.IsPlaying()) animation.Kill(false);
}

void LoadingPanelController::CameraZoomOut()
{
    KillAnimations(_zoomIn);
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!generator) return;
    const float from = generator->GetDefaultCameraPosForLevel();
    const float to = from + zoomSize;
    _zoomOut = engine::tween::To<float>([from] { return from; }, [](float v) { ApplyFraming(v); }, to, 1.2f)
                   .OnComplete([to] { ApplyFraming(to); })
                   .OnKill([to] { ApplyFraming(to); });
}

void LoadingPanelController::CameraZoomIn()
{
    KillAnimations(_zoomOut);
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!generator) return;
    const float from = generator->GetCameraSize();
    const float to = generator->GetDefaultCameraPosForLevel();
    _zoomIn = engine::tween::To<float>([from] { return from; }, [](float v) { ApplyFraming(v); }, to, 1.5f)
                  .Ease(engine::tween::Ease::InOutSine)
                  .OnComplete([to] {
                      ApplyFraming(to);
                      if (LevelGenerator* g = LevelGenerator::Instance()) g->SetCameraAtEnd();
                  })
                  .OnKill([to] { ApplyFraming(to); });
}

void LoadingPanelController::Build(engine::GameObject& overlay)
{
    auto* rect = overlay.GetComponent<ui::RectTransform>();
    overlay.AddComponent<ui::CanvasGroup>();
    overlay.AddComponent<ui::Image>().SetColor({0.55f, 0.78f, 0.98f, 1.f});
    for (const char* side : {"CloudLeft", "CloudRight"}) {
        auto& cloud = ui::CreateElement(side, rect);
        ui::PlaceAt(cloud, {0.5f, 0.5f}, {0, 0}, {1100, 2400});
        cloud.gameObject().AddComponent<ui::Image>().SetColor({1.f, 1.f, 1.f, 1.f});
    }
    auto& label = ui::CreateElement("LoadingText", rect);
    ui::PlaceAt(label, {0.5f, 0.5f}, {0, 0}, {800, 140});
    auto& text = label.gameObject().AddComponent<ui::Text>();
    text.SetText("LOADING...");
    text.fontSize = 80;
    text.font = "LeagueSpartan-Bold";
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.SetColor({0.25f, 0.45f, 0.8f, 1.f});
    auto& animatorComponent = overlay.AddComponent<engine::Animator>();
    animatorComponent.SetController(OverlayController());
    overlay.AddComponent<LoadingPanelController>().animator = &animatorComponent;
}

}  // namespace Manager
