/*
 * Builds the rating popup: a frame, a row of five stars that pop in, a sentence and the rate
 * button. The star row carries its own animator, which finds the stars by name, so the names given
 * in the builder and in the clip must agree. Button presses go to the RateUsPopupManager on the
 * root, which is therefore added before the buttons are wired.
 */
#include <memory>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/GeneralAnimEvents.h"
#include "screens/HomePopupParts.h"
#include "screens/HomePopups.h"
#include "screens/PopupParts.h"
#include "screens/RateUsPopupManager.h"
#include "screens/kit/PopupFrame.h"

namespace Screens {

namespace ui = engine::ui;

namespace {

constexpr int kStars = 5;

// The stars pop in one after another once the panel has arrived; the animation then switches
// its animator off, as it has nothing more to play.
std::shared_ptr<const engine::AnimatorController> StarsArriving()
{
    // Built on the first call and then shared by every popup; it is handed out as const because a
    // change would reach them all.
    static const auto controller = [] {
        constexpr float step = 0.09f, pop = 0.25f, start = 0.3f;
        // The end is when the last star has finished: 0.3 + 4 * 0.09 + 0.25 = 0.91.
        const float end = start + step * (kStars - 1) + pop;
        auto clip = std::make_shared<engine::AnimationClip>("Stars", end);
        for (int i = 0; i < kStars; ++i) {
            const float t = start + step * static_cast<float>(i);
            // The second zero key holds a star hidden until its turn. Without it the star would
            // start growing at time 0. Star2, for example, waits until 0.48 and is full size at
            // 0.73.
            clip->Track("Star" + std::to_string(i), engine::AnimatedProperty::LocalScale)
                .Key(0.f, engine::Vec3{0.f})
                .Key(t, engine::Vec3{0.f})
                .Key(t + pop, engine::Vec3{1.f}, engine::tween::Ease::OutBack);
        }
        clip->Event(end, "Disable_Animator_Component");
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->AddState("Stars", clip).AddState("Done");
        machine->Transition("Stars", "Done").AfterExitTime();
        return std::shared_ptr<const engine::AnimatorController>(machine);
    }();
    return controller;
}

}  // namespace

void BuildRateUsPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "Rate Us";
    options.height = 500.f;
    options.closeButton = true;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<RateUsPopupManager>();
    ui::RectTransform& body = frame.body;

    auto& stars = ui::CreateElement("Stars", &body);
    ui::PlaceAt(stars, {0.5f, 1.f}, {0.f, 0.f}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 96.f});
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on the middle star: x runs -160, -80, 0, 80, 160. The middle star is
        // also larger and sits 6 higher.
        const float x = (static_cast<float>(i) - (kStars - 1) / 2.f) * 80.f;
        const bool middle = i == kStars / 2;
        auto& star = AddPicture(stars, "Star" + std::to_string(i), Kit::Sprites::Star(true), {0.5f, 0.5f},
                                {x, middle ? 6.f : 0.f}, engine::Vec2{middle ? 84.f : 70.f});
        // A centred pivot makes the star grow from its middle when the clip scales it.
        star.rectTransform().SetPivot({0.5f, 0.5f});
    }
    stars.gameObject().AddComponent<engine::Animator>().SetController(StarsArriving());
    // Sits beside the animator to receive the clip's closing event, Disable_Animator_Component.
    stars.gameObject().AddComponent<GeneralAnimEvents>();

    AddSentence(body, "Enjoying the game? Give us five stars on the store: it helps a lot!", 112.f, 90.f);

    auto rate = MakePictureButton(body, "RateButton", Kit::ButtonKind::Main, Kit::Sprites::Star(true), "RATE NOW", 320.f);
    ui::PlaceAt(rate.rect, {0.5f, 0.f}, {0.f, 0.f}, rate.rect.size());
    OnClick(rate, c, &RateUsPopupManager::Rate_Us_Button_Click);
    if (frame.close)
        frame.close->onClick.AddListener([self = engine::Ref<RateUsPopupManager>(&c)] {
            if (RateUsPopupManager* r = self.get()) r->Close_Popup_Click();
        });
}

}  // namespace Screens
