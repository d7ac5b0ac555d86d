#pragma once
// The sun's shadow: a depth texture rendered from the light, fitted each frame to the part of
// the scene the camera sees, and read by the lit shader with filtered comparisons.
#include <span>

#include "platform/core/MathUtil.h"
#include "platform/gl/GlObjects.h"
#include "platform/render/BoundingBox.h"

namespace engine::gl {

// The light's view-projection that holds `focus` (what receives shadows) and looks back far
// enough along the light to catch every caster in `casters`. `lightDirection` is the way the light travels.
struct LightFit {
    Mat4 viewProjection{1.f};
    float width = 0.f;  // world units across the map, its largest side
};
LightFit FitLightViewProjection(const Vec3& lightDirection, const BoundingBox& focus, const BoundingBox& casters);

// The part of the ground plane (y = groundY) a camera sees, as a box from groundY to the top
// of `scene`: the screen corners' rays met with the plane, at most `reach` away.
BoundingBox VisibleGround(const Mat4& inverseViewProjection, const Vec3& cameraPosition, float groundY, const BoundingBox& scene,
                          float reach);

class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);

    // Binds the depth target (and clears it unless told not to); draw the casters, then End.
    void Begin(bool clear = true) const;
    // Copies this map's depth over `target`'s, of the same size.
    void CopyTo(const ShadowMap& target) const;
    void End() const;
    GLuint texture() const { return depth_.id(); }
    int size() const { return size_; }
    bool ok() const { return ok_; }

private:
    int size_;
    TextureName depth_;
    Framebuffer framebuffer_;
    bool ok_ = false;
};

}  // namespace engine::gl
