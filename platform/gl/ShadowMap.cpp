/*
 * Works out what the sun's shadow map should cover and owns the depth texture it is drawn into.
 * VisibleGround boxes the ground a camera sees, and FitLightViewProjection turns such a box into
 * an orthographic view along the light. Drawing into a map goes between Begin and End; CopyTo
 * carries finished depth to another map, which can then be begun without clearing.
 */
#include "platform/gl/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"

namespace engine::gl {
namespace {

std::array<Vec3, 8> Corners(const BoundingBox& b)
{
    return {Vec3{b.min.x, b.min.y, b.min.z}, Vec3{b.max.x, b.min.y, b.min.z}, Vec3{b.min.x, b.max.y, b.min.z},
            Vec3{b.max.x, b.max.y, b.min.z}, Vec3{b.min.x, b.min.y, b.max.z}, Vec3{b.max.x, b.min.y, b.max.z},
            Vec3{b.min.x, b.max.y, b.max.z}, Vec3{b.max.x, b.max.y, b.max.z}};
}

// Any corner can become the outermost one after a rotation, so all eight are transformed.
BoundingBox InSpace(const Mat4& m, const BoundingBox& b)
{
    BoundingBox out;
    for (const Vec3& c : Corners(b)) out.Encapsulate(Vec3(m * Vec4(c, 1.f)));
    return out;
}

}  // namespace

// The direction must not be zero, as it is normalised.
LightFit FitLightViewProjection(const Vec3& lightDirection, const BoundingBox& focus, const BoundingBox& casters)
{
    const Vec3 d = glm::normalize(lightDirection);
    // Within about 18 degrees of vertical, the usual up vector is too close to parallel with the
    // light for a stable view.
    const Vec3 up = std::abs(d.y) > 0.95f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
    const Vec3 centre = focus.center();
    const Mat4 view = glm::lookAtRH(centre - d, centre, up);
    const BoundingBox f = InSpace(view, focus);
    const BoundingBox c = InSpace(view, casters.empty() ? focus : casters);
    // View space looks along -z: near is the largest z. Casters between the light and the focus
    // must be inside, and so must the focus itself.
    const float nearZ = std::max(f.max.z, c.max.z) + 1.f;
    // Casters do not count here: those behind the focus cannot shade it.
    const float farZ = f.min.z - 1.f;
    // A little room at the sides so the filter taps at the edge stay inside.
    const Vec2 pad = (Vec2(f.max) - Vec2(f.min)) * 0.02f + Vec2{1.f};
    // View z turns into distance by changing sign. With the focus from -11 to 9 and casters up to
    // 30, near is -31 and far 12; a negative near is fine without perspective.
    const Mat4 projection = glm::orthoRH_NO(f.min.x - pad.x, f.max.x + pad.x, f.min.y - pad.y, f.max.y + pad.y, -nearZ, -farZ);
    const Vec2 extent = Vec2(f.max) - Vec2(f.min) + 2.f * pad;
    return {projection * view, std::max(extent.x, extent.y)};
}

// Follows a ray through each screen corner to the ground. From a height of 10 over ground at 0, a
// direction with y = -0.5 lands after 20 units, or stops at `reach` if that is less.
BoundingBox VisibleGround(const Mat4& inverseViewProjection, const Vec3& cameraPosition, float groundY, const BoundingBox& scene,
                          float reach)
{
    BoundingBox out;
    const std::array<Vec2, 4> corners{Vec2{-1.f, -1.f}, Vec2{1.f, -1.f}, Vec2{1.f, 1.f}, Vec2{-1.f, 1.f}};
    for (const Vec2& ndc : corners) {
        Vec4 far = inverseViewProjection * Vec4(ndc, 1.f, 1.f);
        far /= far.w;
        const Vec3 direction = glm::normalize(Vec3(far) - cameraPosition);
        float t = reach;
        // Level or rising rays never land, so they run the full reach.
        if (direction.y < -1e-4f) t = std::min(reach, (groundY - cameraPosition.y) / direction.y);
        Vec3 hit = cameraPosition + direction * std::max(t, 0.f);
        // A ray cut short by `reach` ends above the ground and is dropped onto it.
        hit.y = groundY;
        out.Encapsulate(hit);
    }
    if (out.empty()) return out;
    // Takes in the scene's full height, so surfaces above or below the ground are covered too.
    out.max.y = std::max(groundY, scene.empty() ? groundY : scene.max.y);
    out.min.y = std::min(groundY, scene.empty() ? groundY : scene.min.y);
    return out;
}

ShadowMap::ShadowMap(int size) : size_(size), depth_(MakeTexture()), framebuffer_(MakeFramebuffer())
{
    glBindTexture(GL_TEXTURE_2D, depth_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison, as sampler2DShadow needs; linear filtering
    // then blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok_) Log::Warning("Renderer: the shadow map framebuffer is incomplete; shadows are off");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sets the viewport to the map's size and End does not restore it, so the caller must set its own
// afterwards. Clearing needs depth writes switched on.
void ShadowMap::Begin(bool clear) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glViewport(0, 0, size_, size_);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::CopyTo(const ShadowMap& target) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_.id());
    // Depth can only be copied with GL_NEAREST and between equal formats, which the constructor
    // ensures.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, target.size_, target.size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Binds the default framebuffer, not the one bound before Begin.
void ShadowMap::End() const { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace engine::gl
