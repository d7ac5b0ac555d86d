/*
 * Builds the splash screen's look on an existing rectangle: a gradient sky, clouds, the car and
 * the wordmark, then a single animation over them. The clip lasts exactly closesAfter: the car
 * drives in, the name pops up, and the whole splash fades out. Tracks find their targets by the
 * element names given here. This code only fades the splash; removing it is left to the caller.
 */
#include "screens/SplashLook.h"

#include <algorithm>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Art.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;
using engine::Vec3;

void BuildSplashLook(ui::RectTransform& splash, float closesAfter)
{
    // Comes before the first request for a sprite below.
    Kit::RegisterArt();
    engine::GameObject& root = splash.gameObject();
    // The sky also keeps the pointer off everything beneath while the splash shows.
    root.AddComponent<ui::Image>();
    root.AddComponent<ui::Gradient>().SetColors(Kit::Palette::SkyBlue, Kit::Palette::DeepBlue);
    // Lets the alpha track fade the sky and everything on it as one.
    root.AddComponent<ui::CanvasGroup>();

    // A few soft clouds drift high in the sky.
    const struct {
        // Offsets from the centre of the splash: two clouds above the middle and two below.
        Vec2 at, size;
    } puffs[] = {{{-160, 330}, {160, 80}}, {{150, 390}, {200, 100}}, {{180, -310}, {140, 70}}, {{-150, -380}, {180, 90}}};
    for (const auto& puff : puffs) {
        auto& rect = ui::CreateElement("Cloud", &splash);
        ui::PlaceAt(rect, {0.5f, 0.5f}, puff.at, puff.size);
        auto& image = rect.gameObject().AddComponent<ui::Image>();
        image.sprite = Kit::Sprites::Puff();
        image.SetColor(Kit::Hex(0xFFFFFF, 0.3f));
        image.raycastTarget = false;
    }

    auto& car = ui::CreateElement("Car", &splash);
    ui::PlaceAt(car, {0.5f, 0.5f}, {0.f, 110.f}, {330.f, 165.f});
    auto& carImage = car.gameObject().AddComponent<ui::Image>();
    carImage.sprite = Kit::Sprites::LogoCar();
    carImage.raycastTarget = false;

    auto& word = ui::CreateElement("Wordmark", &splash);
    ui::PlaceAt(word, {0.5f, 0.5f}, {0.f, -40.f}, {500.f, 110.f});
    auto& wordmark = word.gameObject().AddComponent<ui::Text>();
    wordmark.SetText("VORNIQUE");
    Kit::TextStyle style = Kit::Styles::Title(84);
    style.outlineWidth = 5.f;
    style.shadowOffset = {0.f, -6.f};
    Kit::ApplyStyle(wordmark, style);

    using engine::AnimatedProperty;
    // The fade takes the last 0.3 seconds but never starts before 0.8, so the wordmark, finished
    // at 0.7, is seen whole. With 2.0 it starts at 1.7; with 1.0 at 0.8. closesAfter must be above
    // 0.8 to keep the two fade keys in order.
    const float fadeFrom = std::max(0.8f, closesAfter - 0.3f);
    auto intro = std::make_shared<engine::AnimationClip>("Intro", closesAfter);
    // Drives in from the left and ends at the spot where the car was placed above; move both
    // together.
    intro->Track("Car", AnimatedProperty::AnchoredPosition)
        .Key(0.f, Vec2{-460.f, 110.f})
        .Key(0.6f, Vec2{0.f, 110.f}, engine::tween::Ease::OutCubic);
    // The second zero key keeps the name hidden until 0.3, while the car is still moving.
    intro->Track("Wordmark", AnimatedProperty::LocalScale)
        .Key(0.f, Vec3{0.f})
        .Key(0.3f, Vec3{0.f})
        .Key(0.7f, Vec3{1.f}, engine::tween::Ease::OutBack);
    // The empty path means the splash itself, where the canvas group sits.
    intro->Track("", AnimatedProperty::Alpha).Key(fadeFrom, 1.f).Key(closesAfter, 0.f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Intro", intro).AddState("Done");
    controller->Transition("Intro", "Done").AfterExitTime();
    root.AddComponent<engine::Animator>().SetController(controller);
}

}  // namespace Screens
