/*
 * Builds small animations from tweens and particles and hands most of them back to the caller.
 * Pulse and Shake read the target's scale or position when called and return to it. CountUp and
 * Shake write their exact end value on completion, while FadeOutAndDestroy uses that moment to
 * remove the object. ConfettiBurst creates short-lived elements, lets MakeConfetti set up each one
 * and then swaps in smaller bursts.
 */
#include "screens/kit/Motion.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UITweens.h"
#include "screens/kit/Art.h"
#include "screens/kit/Look.h"

namespace Screens::Kit {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

tween::Tween CountUp(ui::Text& text, int from, int to, float seconds, const std::string& prefix)
{
    ui::Text* t = &text;
    auto show = [t, prefix](int value) { t->SetText(prefix + std::to_string(value)); };
    // Shown at once, so the old number doesn't stay up until the tween's first step.
    show(from);
    return tween::To<int>([from] { return from; }, [show](const int& v) { show(v); }, to, seconds)
        .Ease(tween::Ease::OutQuad)
        .OnComplete([show, to] { show(to); })
        .Link(text);
}

tween::Tween Pulse(engine::Transform& target, float scale, float seconds)
{
    // The scale at this moment is what the pulse settles back to, so call it while the target is
    // at rest.
    const Vec3 rest = target.localScale();
    return tween::Sequence()
        .Append(tween::Scale(target, rest * scale, seconds * 0.4f).Ease(tween::Ease::OutQuad))
        .Append(tween::Scale(target, rest, seconds * 0.6f).Ease(tween::Ease::OutBack))
        .Link(target);
}

tween::Tween Shake(ui::RectTransform& target, float strength, float seconds)
{
    ui::RectTransform* r = &target;
    const Vec2 rest = target.anchoredPosition();
    // A sideways swing that dies away, three times each way.
    return tween::To<float>([] { return 0.f; },
                            [r, rest, strength](const float& t) {
                                const float damping = 1.f - t;
                                // Six pi over the whole run makes three full swings. With a
                                // strength of 14, t = 0.25 gives sin(1.5 pi) * 14 * 0.75 = -10.5,
                                // to the left.
                                r->SetAnchoredPosition(rest + Vec2{std::sin(t * 6.f * 3.14159265f) * strength * damping, 0.f});
                            },
                            1.f, seconds)
        .Ease(tween::Ease::Linear)
        .OnComplete([r, rest] { r->SetAnchoredPosition(rest); })
        .Link(target);
}

tween::Tween FadeOutAndDestroy(engine::GameObject& object, float seconds)
{
    auto* group = object.GetComponent<ui::CanvasGroup>();
    if (!group) group = &object.AddComponent<ui::CanvasGroup>();
    // Stops the object's controls from responding while it fades.
    group->interactable = false;
    // The object may be destroyed before the fade ends, so the callback checks the reference
    // first.
    engine::Ref<engine::GameObject> target(&object);
    return ui::TweenGroupAlpha(*group, 0.f, seconds).Ease(tween::Ease::Linear).OnComplete([target] {
        if (engine::GameObject* o = target.get()) engine::Destroy(o);
    });
}

engine::ParticleSystem& MakeConfetti(engine::GameObject& object, int piece)
{
    RegisterArt();
    // An existing system is reused and set up afresh, so a second call doesn't add another.
    auto* found = object.GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem& ps = found ? *found : object.AddComponent<engine::ParticleSystem>();
    ps.loop = false;
    ps.duration = 1.5f;
    // No steady stream: all pieces come from the bursts, 36 + 18 = 54, well under the limit of
    // 120.
    ps.rateOverTime = 0.f;
    ps.bursts = {{0.f, 36}, {0.25f, 18}};
    ps.maxParticles = 120;
    ps.startLifetime = {1.6f, 2.4f};
    ps.startSpeed = {520.f, 900.f};
    ps.startSize = {14.f, 22.f};
    ps.startRotation = {0.f, 360.f};
    ps.rotationSpeed = {-360.f, 360.f};
    ps.shape = engine::ParticleSystem::Shape::Circle;
    ps.direction = {0.f, 1.f, 0.f};
    ps.arc = 70.f;
    ps.gravity = {0.f, -900.f, 0.f};
    ps.startColors = {Palette::Yellow, Palette::Green, Palette::SkyBlue, Palette::Orange, Palette::Red, Hex(0xAB47BC)};
    // Full colour for the first three quarters of a piece's life, then a fade to nothing.
    ps.colorOverLifetime = {{0.f, Vec4{1.f}}, {0.75f, Vec4{1.f}}, {1.f, Vec4{1.f, 1.f, 1.f, 0.f}}};
    ps.sprite = Sprites::Confetti(piece);
    return ps;
}

void ConfettiBurst(ui::RectTransform& parent, Vec2 at)
{
    for (int piece = 0; piece < 3; ++piece) {
        auto& rect = ui::CreateElement("Confetti", &parent);
        ui::PlaceAt(rect, {0.5f, 0.5f}, at, {10.f, 10.f});
        MakeConfetti(rect.gameObject(), piece).bursts = {{0.f, 16}, {0.2f, 8}};
        // The last pieces start at 0.2 s and live at most 2.4 s, so all are gone by 2.6 s.
        // Lengthen this if either value grows.
        engine::Destroy(&rect.gameObject(), 3.f);
    }
}

}  // namespace Screens::Kit
