#pragma once
// A car's reaction picture: pops up above the car, stays two seconds and fades away, always
// facing the camera however the car turns.
#include "platform/scene/SingletonComponent.h"
#include "platform/render/Texture.h"

namespace engine {
class SpriteRenderer;
}

namespace GamePlay {

class EmojiAnimationController : public engine::SingletonComponent<EmojiAnimationController> {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vec3 _wordRot{64.f, 0.f, 0.f};

    void Start() override;
    void LateUpdate() override;

    void Up_Animation(engine::TextureRef sprite, const engine::Vec3& position);
    void Set_Horn_Blink_Animation();

private:
    void KeepUpright();
};

}  // namespace GamePlay
