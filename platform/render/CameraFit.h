#pragma once
// Keeps the board's main area in view: on the play camera, it sets the vertical field of view
// (or, for an orthographic camera, its size) so that the area fits the screen, whatever the
// screen's shape. The camera's position and orientation are left as they are.
//
// The area lies on the ground plane (y = groundHeight), centred where the camera's forward
// meets it. It is horizontalFov × unitsPerValue wide along the camera's right, and
// mainAreaHeight × unitsPerValue × (horizontalFov / mainAreaWidth) deep along the ground
// direction that is up on the screen; so horizontalFov is the framing width in lot cells, and
// animating it zooms while keeping the area's proportions. The fit is exact for a tilted
// perspective camera: the smallest field of view whose frustum holds the area's four corners,
// `margin` (a fraction of the screen on every side) kept free.
//
// With a subject (an object with a MeshRenderer, such as the lot), the area is the subject's
// footprint instead: centred on it, and measured so that its width, padded by subjectPadding
// world units on every side, is mainAreaWidth cells; its depth is the larger of the padded
// subject's depth and mainAreaHeight of those cells. horizontalFov still zooms it. So the
// framing follows what is really there, whatever the values' own scale.
//
// margin keeps a share of the screen free on every side; marginTop and marginBottom add to it
// at the top and bottom, where the interface's bars sit.
//
// It applies in LateUpdate and whenever Apply is called. Tweens run after LateUpdate, so a
// renderer calls ApplyAll at the start of its frame to show this frame's values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

class Camera;

class CameraFit : public Component {
public:
    enum class FitMode {
        Dynamic,  // both the width and the depth fit
        Width,    // the width fits; the depth may run off the screen
        Height,   // the depth fits; the width may run off the screen
    };

    float mainAreaWidth = 15.f;   // lot cells
    float mainAreaHeight = 15.f;  // lot cells
    float horizontalFov = 15.f;   // the framing width in lot cells: the value zooms animate
    FitMode mode = FitMode::Dynamic;
    float unitsPerValue = 10.f;  // world units per lot cell
    float margin = 0.f;          // 0 is a tight fit; below 0.5
    float marginTop = 0.f;       // more free screen at the top
    float marginBottom = 0.f;    // and at the bottom
    float groundHeight = -4.f;
    Ref<GameObject> subject;     // none: the area is centred where the camera looks
    float subjectPadding = 0.f;  // world units around the subject

    void LateUpdate() override { Apply(); }
    // Fits the camera now. False, with one log line per new problem, when the area cannot be
    // framed (no camera, a camera not looking down at the ground, bad sizes); the camera is
    // then left as it was.
    bool Apply();
    static void ApplyAll();

    // The value Apply last set: vertical field of view in degrees, or the orthographic size.
    float fittedValue() const { return fitted_; }
    // The area as Apply frames it, in world space: centre and corners.
    Vec3 AreaCenter() const;
    std::array<Vec3, 4> AreaCorners() const;

    static constexpr float kMinFieldOfView = 0.01f;
    static constexpr float kMaxFieldOfView = 179.f;

private:
    // Empty on success; otherwise what is wrong.
    std::string Fit(Camera& camera);
    bool Area(const Camera& camera, Vec3& center, Vec3& across, Vec3& deep, std::string& problem) const;

    // What the last good fit was worked out from: the same again gives the same fit, so
    // Apply leaves the camera alone (it runs every frame and again before drawing).
    struct Inputs {
        float values[10] = {};
        FitMode mode = FitMode::Dynamic;
        std::uint64_t cameraPlacement = 0;
        float aspect = 0.f, nearClip = 0.f;
        bool orthographic = false;
        const GameObject* subject = nullptr;
        Vec3 subjectMin{0.f}, subjectMax{0.f};
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsFor(const Camera& camera) const;

    float fitted_ = 0.f;
    std::optional<Inputs> fittedFrom_;
    std::string lastProblem_;
};

}  // namespace engine
