/*
 * Covers the screen during a scene change and moves the camera framing along with it. Build
 * assembles the clouds, label and animator; enabling the overlay fires "In", and Set_Disable fires
 * "Out", whose events call CameraZoomIn and OnOutAnimationEnd through the names exposed in Awake.
 * The element names in Build must match the track names in OverlayController, or the clips have
 * nothing to move. Both zooms write the same camera fit, so each one stops the other before it
 * starts.
 */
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
#include "screens/kit/Art.h"
#include "screens/kit/Look.h"
#include "screens/kit/Typography.h"

namespace Manager {
namespace {

namespace ui = engine::ui;
using GamePlay::LevelGenerator;

// Looks the generator up on each call, because a running tween can outlast the board it was
// started for; with no generator or no camera fit the value is dropped.
void ApplyFraming(float value)
{
    if (LevelGenerator* generator = LevelGenerator::Instance())
        if (engine::CameraFit* fit = generator->cameraFit.get()) fit->horizontalFov = value;
}

// Where the cloud banks stand: their centres when closed over the screen and when out of sight.
// A bank is 420 units wide and solid for its first 270, so two closed banks overlap in the middle.
constexpr float kClosed = 100.f, kOpen = 760.f;

std::shared_ptr<const engine::AnimatorController> OverlayController()
{
    // Built on the first call and then shared, read-only, by later overlays.
    static const auto controller = [] {
        using engine::AnimatedProperty;
        using engine::Vec2;
        // Two banks of clouds roll in from the sides and meet in the middle, then part again.
        auto in = std::make_shared<engine::AnimationClip>("In", 0.5f);
        in->Track("CloudLeft", AnimatedProperty::AnchoredPosition)
            .Key(0.f, Vec2{-kOpen, 0})
            .Key(0.5f, Vec2{-kClosed, 0}, engine::tween::Ease::OutSine);
        in->Track("CloudRight", AnimatedProperty::AnchoredPosition)
            .Key(0.f, Vec2{kOpen, 0})
            .Key(0.5f, Vec2{kClosed, 0}, engine::tween::Ease::OutSine);
        // The empty name stands for the overlay itself. This single key restores the alpha that
        // "Out" left at 0; without it a second showing would stay invisible.
        in->Track("", AnimatedProperty::Alpha).Key(0.f, 1.f);
        // The second zero key holds the label back until 0.3 s; without it the fade would spread
        // over the whole half second.
        in->Track("LoadingText", AnimatedProperty::Alpha).Key(0.f, 0.f).Key(0.3f, 0.f).Key(0.5f, 1.f);
        auto out = std::make_shared<engine::AnimationClip>("Out", 0.8f);
        out->Track("CloudLeft", AnimatedProperty::AnchoredPosition)
            .Key(0.f, Vec2{-kClosed, 0})
            .Key(0.8f, Vec2{-kOpen, 0}, engine::tween::Ease::InSine);
        out->Track("CloudRight", AnimatedProperty::AnchoredPosition)
            .Key(0.f, Vec2{kClosed, 0})
            .Key(0.8f, Vec2{kOpen, 0}, engine::tween::Ease::InSine);
        out->Track("LoadingText", AnimatedProperty::Alpha).Key(0.f, 1.f).Key(0.15f, 0.f);
        out->Track("", AnimatedProperty::Alpha).Key(0.5f, 1.f).Key(0.8f, 0.f);
        // The zoom takes 1.5 s, so it is due to end at 1.6 s, after the event at 0.8 s has already
        // hidden the overlay.
        out->Event(0.1f, "CameraZoomIn");
        out->Event(0.8f, "OnOutAnimationEnd");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("In").AddTrigger("Out");
        // "Hidden", "Shown" and "Done" have no clip and serve as resting points: "Shown" lasts
        // until the "Out" trigger comes, however long the loading takes.
        c->AddState("Hidden").AddState("In", in).AddState("Shown").AddState("Out", out).AddState("Done");
        c->FromAnyState("In").When("In");
        c->Transition("In", "Shown").AfterExitTime();
        // Taken from any state, so a load that finishes while the clouds are still closing can
        // open them without waiting for "Shown".
        c->FromAnyState("Out").When("Out");
        c->Transition("Out", "Done").AfterExitTime();
        return c;
    }();
    return controller;
}

// One bank: the tiled edge of puffs, and plain cloud reaching far out behind it.
void CloudBank(ui::RectTransform& overlay, const char* name, bool mirrored)
{
    auto& bank = ui::CreateElement(name, &overlay);
    // Starts where the first key of "In" puts it. The near edge is then 760 - 210 = 550 units from
    // the middle.
    ui::PlaceAt(bank, {0.5f, 0.5f}, {mirrored ? kOpen : -kOpen, 0.f}, {420.f, 1400.f});
    // The negative scale flips the child made below as well, so one layout serves both sides.
    if (mirrored) bank.transform().SetLocalScale({-1.f, 1.f, 1.f});
    auto& edge = bank.gameObject().AddComponent<ui::Image>();
    edge.sprite = Screens::Kit::Sprites::CloudBank();
    edge.type = ui::Image::Type::Tiled;
    auto& behind = ui::CreateElement("Behind", &bank);
    behind.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    // The right-edge pivot on the bank's left edge makes the panel reach outwards. With the left
    // bank closed at -100, its outer edge is at -310 and the panel runs from -309 to -1709.
    behind.SetPivot({1.f, 0.5f});
    behind.SetSizeDelta({1400.f, 0.f});
    behind.SetAnchoredPosition({1.f, 0.f});  // a unit of overlap: no seam between the two
    behind.gameObject().AddComponent<ui::Image>().SetColor(Screens::Kit::Palette::White);
}

}  // namespace

// Holds a Ref, not a pointer, since the screen may be destroyed during the wait. It is static and
// uses nothing of the overlay, which is switched off by the time the wait ends.
engine::Routine LoadingPanelController::HighlightScreenLater(engine::Ref<engine::GameObject> screen)
{
    co_await engine::WaitForSeconds(0.5f);
    if (engine::GameObject* s = screen.get())
        if (auto* actions = s->GetComponent<ScreenActions>()) actions->PlayHighLightAnimation();
}

void LoadingPanelController::Awake()
{
    SetInstance();
    // Clip events find their methods by these strings, so a name changed here must change in the
    // clip too.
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
    // Without an animator no clip would send the closing event, so the end is run directly;
    // otherwise the overlay would stay on.
    if (engine::Animator* a = animator.get()) a->SetTrigger("Out");
    else OnOutAnimationEnd();
}

void LoadingPanelController::OnOutAnimationEnd()
{
    if (engine::GameObject* screen = GeneralDataManager::ActiveScreenObj.get())
        if (GameManager* manager = GameManager::Instance.get())
            // The overlay is off by then; the game manager lives on to run the call.
            manager->StartCoroutine(HighlightScreenLater(screen));
    // Done even when there is no screen to highlight. Switching off is also what lets the next
    // activation run OnEnable and close the clouds again.
    gameObject().SetActive(false);
}

void LoadingPanelController::KillAnimations(engine::tween::Tween& animation)
{
    // Does not complete the tween, but the zooms' OnKill handlers still put the framing at their
    // end value.
    if (animation.IsActive() && animation.IsPlaying()) animation.Kill(false);
}

void LoadingPanelController::CameraZoomOut()
{
    // Stopped before the new tween exists, so that the final write of the old zoom cannot land on
    // top of the new one.
    KillAnimations(_zoomIn);
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!generator) return;
    // Starts from the level's default, not from the current framing: a default of 30 with a
    // zoomSize of 3.5 goes to 33.5.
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
    // Read after the kill above, so that the zoom-out's final write comes before this reading.
    const float from = generator->GetCameraSize();
    const float to = generator->GetDefaultCameraPosForLevel();
    _zoomIn = engine::tween::To<float>([from] { return from; }, [](float v) { ApplyFraming(v); }, to, 1.5f)
                  .Ease(engine::tween::Ease::InOutSine)
                  .OnComplete([to] {
                      // SetCameraAtEnd belongs to a finished zoom only; a killed one just gets its
                      // framing set. The generator is looked up again because it may have gone in
                      // the meantime.
                      ApplyFraming(to);
                      if (LevelGenerator* g = LevelGenerator::Instance()) g->SetCameraAtEnd();
                  })
                  .OnKill([to] { ApplyFraming(to); });
}

void LoadingPanelController::Build(engine::GameObject& overlay)
{
    Screens::Kit::RegisterArt();
    // The overlay must already have a RectTransform, as the banks are attached to it directly.
    auto* rect = overlay.GetComponent<ui::RectTransform>();
    // Gives the overlay one alpha for all its children, which the unnamed tracks of the clips
    // drive.
    overlay.AddComponent<ui::CanvasGroup>();
    // While it shows, nothing beneath it takes the pointer, even before the clouds have closed.
    overlay.AddComponent<ui::Image>().SetColor(ui::colors::Clear);
    CloudBank(*rect, "CloudLeft", false);
    CloudBank(*rect, "CloudRight", true);
    auto& label = ui::CreateElement("LoadingText", rect);
    ui::PlaceAt(label, {0.5f, 0.5f}, {0, 0}, {400, 80});
    auto& text = label.gameObject().AddComponent<ui::Text>();
    text.SetText("LOADING...");
    Screens::Kit::ApplyStyle(text, Screens::Kit::Styles::Title(Screens::Kit::Type::Header));
    auto& animatorComponent = overlay.AddComponent<engine::Animator>();
    animatorComponent.SetController(OverlayController());
    // The animator can be assigned only once AddComponent has returned; an OnEnable run inside
    // that call finds it unset and skips the trigger.
    overlay.AddComponent<LoadingPanelController>().animator = &animatorComponent;
}

}  // namespace Manager
