/*
 * Builds a sprite's world quad and texture corners, and holds its rotation if asked. The kept
 * rotation comes from SetWorldRotation or else from Start; LateUpdate then puts it back each time.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"

namespace engine {

void SpriteRenderer::SetWorldRotation(const Quat& rotation)
{
    keptRotation_ = rotation;
    kept_ = true;
    transform().SetRotation(rotation);
}

void SpriteRenderer::Start()
{
    // A rotation given before Start wins over the one the object happens to have.
    if (!kept_) {
        keptRotation_ = transform().rotation();
        kept_ = true;
    }
}

void SpriteRenderer::LateUpdate()
{
    if (keepWorldRotation && kept_) transform().SetRotation(keptRotation_);
}

std::array<Vec3, 4> SpriteRenderer::WorldCorners(const Camera* camera) const
{
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    Vec3 right, up;
    if (faceCamera && camera) {
        right = camera->transform().right();
        up = camera->transform().up();
    } else {
        // The kept rotation wins even before LateUpdate has put it back, since tweens that tip
        // the parent run after LateUpdate in the frame.
        const Quat rotation = keepWorldRotation && kept_ ? keptRotation_ : t.rotation();
        right = rotation * math::Right();
        up = rotation * math::Up();
    }
    right *= size.x * scale.x;
    up *= size.y * scale.y;
    // Steps back from the object's position by the pivot's share of each side: a quad 2 wide with
    // pivot.x 0.5 starts 1 to the left.
    const Vec3 bottomLeft = t.position() - right * pivot.x - up * pivot.y;
    return {bottomLeft, bottomLeft + right, bottomLeft + right + up, bottomLeft + up};
}

std::array<Vec2, 4> SpriteRenderer::uvs() const
{
    // Flipping swaps the texture's ends and leaves the corners where they are.
    const float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0;
    const float v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
    return {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

}  // namespace engine
