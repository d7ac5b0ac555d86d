/*
 * Sets a camera's field of view or orthographic size so that a flat rectangle on the ground fits
 * the screen. Area works out the rectangle from the settings or from a subject's bounds, Fit finds
 * the smallest view that holds its four corners, and Apply runs Fit only when something it depends
 * on has changed. The camera is never moved or turned. Problems travel back as text, and an empty
 * text means success.
 */
#include "platform/render/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

std::string Number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

bool CameraFit::Area(const Camera& camera, Vec3& center, Vec3& across, Vec3& deep, std::string& problem) const
{
    // The comparisons are negated so that NaN is rejected as well. A zero height or horizontalFov
    // is let through.
    if (!(mainAreaWidth > 0.f) || !(mainAreaHeight >= 0.f) || !(horizontalFov >= 0.f) || !(unitsPerValue > 0.f)) {
        problem = "area " + Number(mainAreaWidth) + " x " + Number(mainAreaHeight) + " at width " + Number(horizontalFov) + " (" +
                  Number(unitsPerValue) + " units each) cannot be framed";
        return false;
    }
    const Transform& t = camera.transform();
    const Vec3 forward = t.forward();
    if (forward.y > -1e-4f) {
        problem = "camera does not look down at the ground";
        return false;
    }
    // Distance along the view direction to the ground plane: from y = 10 with forward.y = -0.5 and
    // the ground at 0, it is 20. The check above keeps the divisor away from zero.
    const float along = (groundHeight - t.position().y) / forward.y;
    if (!(along > 0.f)) {
        problem = "camera is below the ground at height " + Number(groundHeight);
        return false;
    }
    center = t.position() + forward * along;
    // Width along the camera's right laid flat; depth along the ground direction that is up on
    // the screen (for the play camera, +z).
    Vec3 right = t.right();
    right.y = 0.f;
    if (glm::length(right) < 1e-4f) {
        problem = "camera is rolled on its side";
        return false;
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(right, math::Up());
    // Scales width and depth alike, so the area keeps its proportions: a 10 x 6 area with
    // horizontalFov 12 and one unit per value gives zoom 1.2, width 12 and depth 7.2.
    const float zoom = horizontalFov / mainAreaWidth;
    float width = horizontalFov * unitsPerValue;
    float depth = mainAreaHeight * unitsPerValue * zoom;
    if (subject) {
        const MeshRenderer* renderer = subject->GetComponent<MeshRenderer>();
        const BoundingBox box = renderer ? renderer->worldBounds() : BoundingBox{};
        if (box.empty()) {
            problem = "subject " + subject->name() + " has nothing drawn to frame";
            return false;
        }
        // The footprint's extent along the screen's two ground directions.
        float lowAcross = 0.f, highAcross = 0.f, lowDeep = 0.f, highDeep = 0.f;
        // The first corner seeds all four limits; starting from the zeros would wrongly pull the
        // world origin into the footprint. All four corners are needed because a turned camera's
        // axes do not line up with the box.
        bool first = true;
        for (float x : {box.min.x, box.max.x})
            for (float z : {box.min.z, box.max.z}) {
                const Vec3 p{x, 0.f, z};
                const float a = glm::dot(p, right), d = glm::dot(p, up);
                lowAcross = first ? a : std::min(lowAcross, a);
                highAcross = first ? a : std::max(highAcross, a);
                lowDeep = first ? d : std::min(lowDeep, d);
                highDeep = first ? d : std::max(highDeep, d);
                first = false;
            }
        const float subjectWidth = highAcross - lowAcross + 2.f * subjectPadding;
        const float subjectDepth = highDeep - lowDeep + 2.f * subjectPadding;
        const float cell = subjectWidth / mainAreaWidth;
        width = subjectWidth * zoom;
        // The depth never drops below the main area's proportions. With a padded subject of 10 x
        // 4, a 10 x 6 area and zoom 1.2, a cell is 1 and the depth is max(4, 6) * 1.2 = 7.2.
        depth = std::max(subjectDepth, mainAreaHeight * cell) * zoom;
        // Both directions are horizontal unit vectors at right angles, so the two midpoints add up
        // to the world position; only the height has to be set afterwards.
        center = right * ((lowAcross + highAcross) * 0.5f) + up * ((lowDeep + highDeep) * 0.5f);
        center.y = groundHeight;
    }
    across = right * (width * 0.5f);
    deep = up * (depth * 0.5f);
    return true;
}

Vec3 CameraFit::AreaCenter() const
{
    const Camera* camera = GetComponent<Camera>();
    Vec3 center{0.f}, across, deep;
    std::string problem;
    if (camera) Area(*camera, center, across, deep, problem);
    return center;
}

std::array<Vec3, 4> CameraFit::AreaCorners() const
{
    // Area writes the two half-extents only when it succeeds, so after a failure all four corners
    // coincide. Otherwise they run near left, near right, far right, far left as seen on screen.
    const Camera* camera = GetComponent<Camera>();
    Vec3 c{0.f}, a{0.f}, d{0.f};
    std::string problem;
    if (camera) Area(*camera, c, a, d, problem);
    return {c - a - d, c + a - d, c + a + d, c - a + d};
}

std::string CameraFit::Fit(Camera& camera)
{
    Vec3 center, across, deep;
    std::string problem;
    if (!Area(camera, center, across, deep, problem)) return problem;
    // These limits keep the three keep factors below above zero, as they are used as divisors.
    if (!(margin >= 0.f && margin < 0.5f)) return "margin " + Number(margin) + " is outside 0 to 0.5";
    if (!(marginTop >= 0.f && marginBottom >= 0.f && margin + marginTop < 0.5f && margin + marginBottom < 0.5f))
        return "top and bottom margins " + Number(marginTop) + " and " + Number(marginBottom) + " leave no screen";

    const Transform& t = camera.transform();
    const Vec3 eye = t.position(), right = t.right(), up = t.up(), forward = t.forward();
    const bool fitWidth = mode != FitMode::Height, fitDepth = mode != FitMode::Width;
    const float aspect = camera.aspect();
    // A corner at view (x, y, z) is on screen when |x| <= h · aspect · s and |y| <= h · s, with
    // h the half height at distance 1 (tan of half the field of view) and s = z, or s = 1 and h
    // the orthographic size. Each corner thus asks for a least h; the largest of them fits all,
    // and the frustum then holds the whole flat area, being convex. A margin m keeps 2m of the
    // half extent free on its side.
    const float keepSide = 1.f - 2.f * margin;
    // With margin 0.1 and marginTop 0.05, keepSide is 0.8 and keepTop is 0.7.
    const float keepTop = 1.f - 2.f * (margin + marginTop), keepBottom = 1.f - 2.f * (margin + marginBottom);
    float needed = 0.f;
    for (const Vec3& corner : {center - across - deep, center + across - deep, center + across + deep, center - across + deep}) {
        const Vec3 v = corner - eye;
        const float z = glm::dot(v, forward);
        // Dividing by z only makes sense in front of the camera, and anything nearer than the near
        // plane would be clipped. The camera has not been changed yet, so a failure leaves it as
        // it was.
        if (!camera.orthographic && !(z > camera.nearClipPlane)) return "area reaches behind the camera";
        const float scale = camera.orthographic ? 1.f : z;
        // A corner 4 to the side at z = 10, with aspect 2 and keepSide 0.8, needs 4 / (10 * 2 *
        // 0.8) = 0.25, a field of view of about 28 degrees.
        if (fitWidth) needed = std::max(needed, std::abs(glm::dot(v, right)) / (scale * aspect * keepSide));
        const float y = glm::dot(v, up);
        if (fitDepth) needed = std::max(needed, std::abs(y) / (scale * (y >= 0.f ? keepTop : keepBottom)));
    }

    if (camera.orthographic) {
        // The floor avoids a view of zero size when the area has no extent.
        fitted_ = std::max(needed, 1e-4f);
        camera.orthographicSize = fitted_;
    } else {
        fitted_ = std::clamp(glm::degrees(2.f * std::atan(needed)), kMinFieldOfView, kMaxFieldOfView);
        camera.fieldOfView = fitted_;
    }
    return {};
}

CameraFit::Inputs CameraFit::InputsFor(const Camera& camera) const
{
    // Holds what Fit's result depends on; a new value that influences Fit must be added here, or
    // Apply will keep an outdated fit. The subject's bounds are included so that moving or
    // resizing it triggers a new fit.
    Inputs in{{mainAreaWidth, mainAreaHeight, horizontalFov, unitsPerValue, margin, marginTop, marginBottom, groundHeight,
               subjectPadding, 0.f},
              mode,
              camera.transform().placementVersion(),
              camera.aspect(),
              camera.nearClipPlane,
              camera.orthographic};
    if (subject) {
        in.subject = subject.get();
        const MeshRenderer* renderer = subject->GetComponent<MeshRenderer>();
        const BoundingBox box = renderer ? renderer->worldBounds() : BoundingBox{};
        in.subjectMin = box.min;
        in.subjectMax = box.max;
    }
    return in;
}

bool CameraFit::Apply()
{
    Camera* camera = GetComponent<Camera>();
    // Comparing with fitted_ notices when other code has changed the camera's view since the last
    // fit, or the projection type was switched.
    if (camera && fittedFrom_ && (camera->orthographic ? camera->orthographicSize : camera->fieldOfView) == fitted_) {
        Inputs now = InputsFor(*camera);
        if (now == *fittedFrom_) return true;
    }
    // Dropped before fitting, so that after a failure the next call tries again.
    fittedFrom_.reset();
    const std::string problem = camera ? Fit(*camera) : "no camera on the object";
    if (problem.empty()) {
        fittedFrom_ = InputsFor(*camera);
        lastProblem_.clear();
        return true;
    }
    // A repeated problem is logged once, even if Apply runs every frame. Success clears the stored
    // text, so the same problem is reported again if it returns later.
    if (problem != lastProblem_) Log::Error("CameraFit on " + name() + ": " + problem);
    lastProblem_ = problem;
    return false;
}

void CameraFit::ApplyAll()
{
    for (CameraFit* fit : FindObjectsOfType<CameraFit>())
        if (fit->enabled()) fit->Apply();
}

}  // namespace engine
