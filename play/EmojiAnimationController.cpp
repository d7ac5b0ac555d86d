/*
 * Plays a short picture animation on its own object and then destroys that object. Up_Animation
 * places, fills and pops up the picture before fading it, while Set_Horn_Blink_Animation only
 * waits and fades the one already there. Both run as one tween sequence linked to the object, and
 * KeepUpright holds the world rotation at _wordRot meanwhile.
 */
#include "play/EmojiAnimationController.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace GamePlay {

using engine::Vec3;
using engine::Vec4;
namespace tween = engine::tween;

void EmojiAnimationController::Start() { KeepUpright(); }

void EmojiAnimationController::LateUpdate() { KeepUpright(); }

void EmojiAnimationController::KeepUpright()
{
    const engine::Quat upright = engine::math::Euler(_wordRot);
    // The rotation is written only when it is off by more than 0.001, so a parent that stands
    // still causes no transform change.
    if (engine::math::Angle(transform().rotation(), upright) > 1e-3f) transform().SetRotation(upright);
}

void EmojiAnimationController::Up_Animation(engine::TextureRef sprite, const Vec3& position)
{
    transform().SetPosition(position + Vec3{0, 30, 0});
    if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
    transform().SetLocalScale(Vec3{0.f});
    KeepUpright();
    // The callbacks hold Refs and test them, since the renderer or the object may be gone before
    // they run.
    engine::Ref<engine::SpriteRenderer> picture = spriteRenderer;
    engine::Ref<engine::GameObject> self(&gameObject());
    // The picture grows for 0.4 s, holds for 2 s and fades for 1 s, so the object lives about 3.4
    // s.
    tween::Sequence()
        .Append(tween::Scale(transform(), 10.f, 0.4f).Ease(tween::Ease::OutBack))
        .AppendInterval(2.f)
        .Append(tween::Fade([picture] { return picture ? picture->color : Vec4{0.f}; },
                            [picture](const Vec4& c) {
                                if (picture) picture->color = c;
                            },
                            0.f, 1.f))
        .AppendCallback([self] {
            if (self) engine::Destroy(self.get());
        })
        .Link(gameObject());
}

void EmojiAnimationController::Set_Horn_Blink_Animation()
{
    engine::Ref<engine::SpriteRenderer> picture = spriteRenderer;
    engine::Ref<engine::GameObject> self(&gameObject());
    tween::Sequence()
        .AppendInterval(0.6f)
        .Append(tween::Fade([picture] { return picture ? picture->color : Vec4{0.f}; },
                            [picture](const Vec4& c) {
                                if (picture) picture->color = c;
                            },
                            0.f, 0.5f))
        .AppendCallback([self] {
            if (self) engine::Destroy(self.get());
        })
        .Link(gameObject());
}

}  // namespace GamePlay
