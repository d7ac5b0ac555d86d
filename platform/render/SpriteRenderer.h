#pragma once
// A textured quad in the world, such as the emoji over a car.
//
// The quad lies in its object's x–y plane and is seen from the object's -z side, as in the
// usual engines: under the play camera, which looks down, an object turned (90, 0, 0) shows it
// upright. Billboards (faceCamera) turn to the camera instead. keepWorldRotation holds the
// sprite at the world rotation it started with (or was given), so a car that tilts or turns
// does not tip its emoji over.
#include <array>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera;

class SpriteRenderer : public Component {
public:
    TextureRef sprite;
    Vec4 color{1.f};
    Vec2 size{1.f};    // world units, before the object's scale
    Vec2 pivot{0.5f};  // the point of the quad at the object's position, as a fraction of its size
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // higher draws later, over lower ones
    bool faceCamera = false;
    bool keepWorldRotation = false;

    // Turns the object and, with keepWorldRotation, makes this the rotation it keeps.
    void SetWorldRotation(const Quat& rotation);
    Quat keptRotation() const { return keptRotation_; }

    void Start() override;
    void LateUpdate() override;

    // Corners in world space: bottom-left, bottom-right, top-right, top-left, matching uvs().
    // Billboards need the camera they face; without one they lie as plain sprites do.
    std::array<Vec3, 4> WorldCorners(const Camera* camera = nullptr) const;
    std::array<Vec2, 4> uvs() const;

private:
    Quat keptRotation_{1.f, 0.f, 0.f, 0.f};
    bool kept_ = false;
};

}  // namespace engine
