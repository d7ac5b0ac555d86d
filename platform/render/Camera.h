#pragma once
// A view into the scene: projection, view matrix and the conversions between screen, viewport
// and world.
//
// Conventions:
// - The camera looks along its object's forward (+z), with its right (+x) to the right of the
//   screen and its up (+y) to the top, as in the usual engines. The view matrix follows OpenGL
//   (view space looks along -z), so it mirrors z: world → view has determinant -1 and front
//   faces (Mesh.h) appear clockwise on screen.
// - Projections are OpenGL's: clip depth -1 (near) to 1 (far).
// - Screen points are pixels with the origin at the bottom-left and y up (as Input gives them);
//   viewport points run 0..1 the same way. The z of a screen or viewport point is the distance
//   in front of the camera along its forward, in world units.
// - The aspect is Screen::width / Screen::height unless set.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees (perspective)
    float orthographicSize = 5.f;  // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Vec4 backgroundColor{0.53f, 0.78f, 0.94f, 1.f};
    // Distance fog: surfaces fade to fogColor from fogStart to fogEnd world units away; no fog
    // while fogEnd is not beyond fogStart.
    Vec4 fogColor{0.53f, 0.78f, 0.94f, 1.f};
    float fogStart = 0.f;
    float fogEnd = 0.f;
    std::uint32_t cullingMask = 0xffffffffu;  // layers drawn
    int depth = 0;                            // cameras draw from low to high depth

    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;  // the view matrix
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // The ray from the near plane through a screen point, along the view.
    Ray ScreenPointToRay(const Vec2& pixel) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Point (x, y, distance in front of the camera) to world space.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

    // The first active and enabled camera tagged "MainCamera", else the first active and enabled
    // camera; none when there is no camera.
    static Camera* main();
    // Active and enabled cameras in draw order (by depth, then creation).
    static std::vector<Camera*> allCameras();

private:
    // Half the view's extent at distance 1 (perspective) or in world units (orthographic).
    Vec2 HalfExtent() const;

    std::optional<float> aspect_;
};

}  // namespace engine
