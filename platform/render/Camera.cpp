/*
 * Computes a camera's matrices and converts points between screen, viewport and world. Both
 * projection types share HalfExtent and aspect, so the matrices and the axis-based conversions
 * describe the same view. Screen functions only scale pixels to or from the 0 to 1 viewport range
 * and leave the rest to their viewport counterparts. Nothing is cached: each call reads the
 * current fields, transform and screen size.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/Input.h"

namespace engine {

// At least 1, so that the aspect and the pixel conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(Screen::width(), 1); }
int Camera::pixelHeight() const { return std::max(Screen::height(), 1); }

float Camera::aspect() const
{
    // A set aspect that is zero, negative or NaN is passed over in favour of the screen's.
    if (aspect_ && *aspect_ > 0.f) return *aspect_;
    return float(pixelWidth()) / float(pixelHeight());
}

Vec2 Camera::HalfExtent() const
{
    // A 60 degree field of view gives tan(30°), about 0.577, as the half height at distance 1; at
    // aspect 2 the half width is about 1.155.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Mat4 Camera::projectionMatrix() const
{
    if (orthographic) {
        const Vec2 half = HalfExtent();
        return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::worldToCameraMatrix() const
{
    // The inverse of the camera's placement (scale ignored), then z flipped so that the
    // camera's forward becomes view space's -z.
    const Transform& t = transform();
    const Mat4 placement = glm::translate(Mat4{1.f}, t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4{1.f}, Vec3{1.f, 1.f, -1.f}) * glm::inverse(placement);
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const
{
    // Built from the camera's axes rather than by inverting matrices: it is exact, and the tests
    // check it against the matrices.
    const Transform& t = transform();
    // Maps 0..1 to -1..1, so the viewport's middle (0.5, 0.5) becomes (0, 0) and adds no sideways
    // offset.
    const Vec2 ndc = viewport * 2.f - Vec2{1.f};
    const Vec2 half = HalfExtent();
    const Vec3 right = t.right(), up = t.up(), forward = t.forward();
    if (orthographic) {
        const Vec3 origin = t.position() + right * (ndc.x * half.x) + up * (ndc.y * half.y) + forward * nearClipPlane;
        return {origin, forward};
    }
    // Its forward part is exactly 1, so multiplying by nearClipPlane lands on the near plane.
    // Normalizing before that would put off-centre origins short of the plane.
    const Vec3 through = forward + right * (ndc.x * half.x) + up * (ndc.y * half.y);
    return {t.position() + through * nearClipPlane, glm::normalize(through)};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const
{
    return ViewportPointToRay(pixel / Vec2{float(pixelWidth()), float(pixelHeight())});
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const
{
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.f);
    // Measured along forward instead of taken from clip.w, which is 1 for every point in an
    // orthographic view. It is negative behind the camera.
    const float distance = glm::dot(world - transform().position(), transform().forward());
    // A point on the camera's plane has no place on the screen; keep it finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, distance};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const
{
    const Vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const
{
    const Transform& t = transform();
    const Vec2 ndc = Vec2(viewport) * 2.f - Vec2{1.f};
    const Vec2 half = HalfExtent();
    // A perspective view widens in proportion to distance, an orthographic one does not. At z = 0
    // in perspective, every viewport point therefore falls on the camera's position.
    const float spread = orthographic ? 1.f : viewport.z;
    return t.position() + t.forward() * viewport.z + t.right() * (ndc.x * half.x * spread) + t.up() * (ndc.y * half.y * spread);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const
{
    return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->enabled()) cameras.push_back(camera);
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main()
{
    Camera* first = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->CompareTag(kMainCameraTag)) return camera;
        // Remembered only as a fallback, since a tagged camera may still follow.
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
