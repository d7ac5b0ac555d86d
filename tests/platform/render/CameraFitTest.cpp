// The camera fit frames the board's main area tightly for any screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The screen size is static state shared between tests, so the fixture sets portrait 540 x 960
// before a test and puts it back afterwards.
class CameraFitTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    void TearDown() override
    {
        Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }

    // The Camera is added before the CameraFit that drives it. Only the fit is returned; tests
    // reach the camera through GetComponent on the same object.
    CameraFit& MakePlayCamera(const Vec3& position, const Vec3& euler, bool orthographic = false)
    {
        auto& object = GameObject::Create("PlayCamera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        return object.AddComponent<CameraFit>();
    }

    // The board framing: lot cells s, the camera's turn about y, as the level generator sets it.
    static void FrameBoard(CameraFit& fit, Vec2 lot, float yaw)
    {
        // Small lots are framed as if they had 12 cells a side: a 4 x 6 lot gives 12 and 12, a 10
        // x 14 lot gives 12 and 14.
        const float sx = std::max(lot.x, 12.f), sz = std::max(lot.y, 12.f);
        // Zero for a camera at yaw 0 and one at yaw 90, so the width gains up to 0.6 of the depth
        // as the camera turns sideways. A 10 x 14 lot gives 12 at yaw 0 and 12 + 14 * 0.6 = 20.4
        // at yaw 90.
        const float c = std::cos(glm::radians(std::abs(90.f - std::abs(yaw))));
        const float w = sx + sz * c * 2.f * 6.f / 20.f;
        fit.mode = CameraFit::FitMode::Dynamic;
        fit.mainAreaWidth = w;
        fit.mainAreaHeight = sz;
        // Equal to mainAreaWidth, which means no zoom. Tests that change it afterwards scale the
        // area's width and depth together.
        fit.horizontalFov = w;
    }
};

// An extent of 1 means a corner lies on the screen edge; more than 1 means it is cut off.
struct Extent {
    float x = 0.f, y = 0.f;  // largest |NDC| over the corners
    bool inFront = true;
};

// Viewport coordinates run from 0 to 1, so each is mapped to -1..1 and its sign dropped: 0.05 and
// 0.95 both give 0.9. That lets one number per axis cover both opposite edges.
Extent CornersOnScreen(const Camera& camera, const std::array<Vec3, 4>& corners)
{
    Extent extent;
    for (const Vec3& corner : corners) {
        const Vec3 v = camera.WorldToViewportPoint(corner);
        // Stays false once one corner is behind the camera. Its projected x and y could still look
        // plausible, so the extents alone would not show it.
        extent.inFront = extent.inFront && v.z > 0.f;
        extent.x = std::max(extent.x, std::abs(v.x * 2.f - 1.f));
        extent.y = std::max(extent.y, std::abs(v.y * 2.f - 1.f));
    }
    return extent;
}

// Runs each combination of camera, screen, lot and fit mode, 4 * 3 * 4 * 4 = 192 in all. The area
// is first compared with one worked out here independently, then its projection is checked against
// the screen edges.
TEST_F(CameraFitTest, MainAreaFitsTightlyOnEveryScreenShape)
{
    const struct {
        const char* name;
        Vec3 position, euler;
        bool orthographic;
        // For the camera turned 90 degrees about y, the screen's right is world -z and its depth
        // runs along +x. The signs do not matter to the checks, which take absolute values.
        Vec3 widthAxis, depthAxis;  // the area's axes on the ground
    } cameras[] = {
        {"tilted", {-96, 180, -140}, {60, 0, 0}, false, {1, 0, 0}, {0, 0, 1}},
        {"straight down", {0, 296, 0}, {90, 0, 0}, false, {1, 0, 0}, {0, 0, 1}},
        {"along x", {-200, 160, 10}, {50, 90, 0}, false, {0, 0, -1}, {1, 0, 0}},
        {"orthographic", {-96, 180, -140}, {60, 0, 0}, true, {1, 0, 0}, {0, 0, 1}},
    };
    const struct {
        int width, height;
    } screens[] = {{540, 960}, {1080, 2400}, {960, 540}};
    const Vec2 lots[] = {{4, 6}, {10, 14}, {6, 20}, {24, 8}};
    const struct {
        CameraFit::FitMode mode;
        float zoom;  // added to the framing width, as the loading overlay does
    } fits[] = {{CameraFit::FitMode::Dynamic, 0.f},
                {CameraFit::FitMode::Dynamic, 3.5f},
                {CameraFit::FitMode::Width, 0.f},
                {CameraFit::FitMode::Height, 0.f}};

    for (const auto& cam : cameras)
        for (const auto& screen : screens)
            for (const Vec2 lot : lots)
                for (const auto& f : fits) {
                    // Names the combination in a failure message, since the same expectations run
                    // for the whole product.
                    SCOPED_TRACE(std::string(cam.name) + " " + std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + " lot " + std::to_string(lot.x) + "x" + std::to_string(lot.y) +
                                 " mode " + std::to_string(int(f.mode)) + " zoom " + std::to_string(f.zoom));
                    Screen::SetSize(screen.width, screen.height);
                    CameraFit& fit = MakePlayCamera(cam.position, cam.euler, cam.orthographic);
                    Camera& camera = *fit.GetComponent<Camera>();
                    FrameBoard(fit, lot, cam.euler.y);
                    // Must follow FrameBoard, which sets the mode to Dynamic and resets
                    // horizontalFov; the other way round, the case's mode and zoom would be lost.
                    fit.mode = f.mode;
                    fit.horizontalFov += f.zoom;
                    ASSERT_TRUE(fit.Apply());

                    // The area as it should be: on the ground where the view's centre meets it.
                    const Transform& t = camera.transform();
                    // Follows the view direction to the plane y = -4. For the straight-down camera
                    // at height 296 the factor is (-4 - 296) / -1 = 300, which puts the centre at
                    // (0, -4, 0).
                    const Vec3 centre = t.position() + t.forward() * ((-4.f - t.position().y) / t.forward().y);
                    // A cell is 10 world units. With a 4 x 6 lot at yaw 0 and zoom 3.5, the width
                    // is (12 + 3.5) * 10 = 155.
                    const float width = fit.horizontalFov * 10.f;
                    // The depth grows by the same ratio as the width, so zooming keeps the area's
                    // proportions: 12 * 10 * 15.5 / 12 = 155 in the same example.
                    const float depth = fit.mainAreaHeight * 10.f * fit.horizontalFov / fit.mainAreaWidth;
                    const auto corners = fit.AreaCorners();
                    for (const Vec3& corner : corners) {
                        const Vec3 offset = corner - centre;
                        EXPECT_NEAR(offset.y, 0.f, 1e-3f);
                        // Taking the absolute value makes the check independent of the order in
                        // which AreaCorners returns the corners.
                        EXPECT_NEAR(std::abs(glm::dot(offset, cam.widthAxis)), width / 2.f, 1e-2f);
                        EXPECT_NEAR(std::abs(glm::dot(offset, cam.depthAxis)), depth / 2.f, 1e-2f);
                    }

                    const Extent extent = CornersOnScreen(camera, corners);
                    EXPECT_TRUE(extent.inFront);
                    const float tolerance = 1e-4f;
                    // Dynamic must keep both axes on screen and have the larger one reach the
                    // edge. Width and Height pin only their own axis; the other may run off the
                    // screen or leave room, so it is not checked.
                    switch (f.mode) {
                    case CameraFit::FitMode::Dynamic:
                        EXPECT_LE(extent.x, 1.f + tolerance);
                        EXPECT_LE(extent.y, 1.f + tolerance);
                        EXPECT_NEAR(std::max(extent.x, extent.y), 1.f, tolerance) << "a corner touches the edge";
                        break;
                    case CameraFit::FitMode::Width: EXPECT_NEAR(extent.x, 1.f, tolerance); break;
                    case CameraFit::FitMode::Height: EXPECT_NEAR(extent.y, 1.f, tolerance); break;
                    }
                    // The fit may change only the lens, never the camera's place.
                    EXPECT_EQ(camera.transform().position(), cam.position) << "the camera stays where it is";
                    EXPECT_EQ(fit.fittedValue(), cam.orthographic ? camera.orthographicSize : camera.fieldOfView);
                    // Removed at once so that cameras do not pile up over the 192 passes.
                    DestroyImmediate(&fit.gameObject());
                }
}

// Looking straight down, the view's half height on the ground and the distance of 300 form a right
// triangle, so the expected angle is 2 * atan(halfHeight / 300). On 540 x 960 that is 2 *
// atan(106.67 / 300), about 39.1 degrees; on 960 x 540 it is 2 * atan(0.2), about 22.6.
TEST_F(CameraFitTest, StraightDownFitMatchesTheClosedForm)
{
    // 300 units above the lot, a 12 × 12 cell area: 120 units each way.
    CameraFit& fit = MakePlayCamera({0, 296, 0}, {90, 0, 0});
    FrameBoard(fit, {4, 6}, 0.f);
    const struct {
        int width, height;
        // In portrait the 60 units of half width must fit across, so the half height is 60 divided
        // by the aspect. In landscape, 60 units of half depth already show more than 60 to either
        // side.
        float halfHeight;  // of the view on the ground
    } screens[] = {
        {540, 960, 60.f / (540.f / 960.f)},  // portrait: the width decides
        {960, 540, 60.f},                    // landscape: the depth decides
        {1080, 2400, 60.f / 0.45f},
    };
    for (const auto& screen : screens) {
        Screen::SetSize(screen.width, screen.height);
        // The same fit is reused for the three screens, so Apply has to pick up the new size and
        // not keep the previous result.
        ASSERT_TRUE(fit.Apply());
        EXPECT_NEAR(fit.fittedValue(), glm::degrees(2.f * std::atan(screen.halfHeight / 300.f)), 1e-3f);
    }
}

TEST_F(CameraFitTest, MarginKeepsAFractionOfTheScreenFree)
{
    CameraFit& fit = MakePlayCamera({-96, 180, -140}, {60, 0, 0});
    FrameBoard(fit, {6, 9}, 0.f);
    fit.margin = 0.1f;
    ASSERT_TRUE(fit.Apply());
    const Extent extent = CornersOnScreen(*fit.GetComponent<Camera>(), fit.AreaCorners());
    // A margin of 0.1 leaves the viewport range 0.1 to 0.9, and 0.9 * 2 - 1 = 0.8 in the -1..1
    // range that Extent uses.
    EXPECT_NEAR(std::max(extent.x, extent.y), 0.8f, 1e-4f);
}

TEST_F(CameraFitTest, FollowsTheAnimatedWidthEveryFrame)
{
    CameraFit& fit = MakePlayCamera({-96, 180, -140}, {60, 0, 0});
    Camera& camera = *fit.GetComponent<Camera>();
    FrameBoard(fit, {4, 6}, 0.f);
    // No Apply here: running a frame has to be enough to fit the camera.
    Frames(1);
    const float framed = camera.fieldOfView;
    EXPECT_NE(framed, 60.f);

    fit.horizontalFov += 3.5f;  // the loading overlay zooms out
    Frames(1);
    EXPECT_GT(camera.fieldOfView, framed);
    fit.horizontalFov -= 3.5f;
    // ApplyAll refits without running a frame. Undoing the zoom must give back the earlier angle,
    // so zooms cannot accumulate.
    CameraFit::ApplyAll();
    EXPECT_FLOAT_EQ(camera.fieldOfView, framed);

    Screen::SetSize(1080, 2400);  // a taller phone needs more height to show the same width
    Frames(1);
    EXPECT_GT(camera.fieldOfView, framed);
}

// Brings about the failures one after another on the same fit, clearing the previous cause each
// time, so each log message can be tied to a single reason. The camera's lens must stay untouched
// until a fit succeeds.
TEST_F(CameraFitTest, AreaThatCannotBeFramedLeavesTheCameraAndLogsOnce)
{
    CameraFit& fit = MakePlayCamera({0, 100, 0}, {-30, 0, 0});  // looking up at the sky
    Camera& camera = *fit.GetComponent<Camera>();
    // A marker value: any write by a failed fit would show up as a change from 42.
    camera.fieldOfView = 42.f;
    EXPECT_FALSE(fit.Apply());
    // The failure persists through the explicit Apply and three more frames, yet the log may hold
    // the message only once.
    Frames(3);
    EXPECT_EQ(camera.fieldOfView, 42.f);
    EXPECT_EQ(log.Count("CameraFit on PlayCamera: camera does not look down at the ground"), 1);

    // The view is turned down to the ground first, so that the zero width is the only thing left
    // to complain about.
    fit.transform().SetEulerAngles({60, 0, 0});
    fit.mainAreaWidth = 0.f;
    EXPECT_FALSE(fit.Apply());
    EXPECT_EQ(log.Count("cannot be framed"), 1);

    // The ground plane is y = -4, so a camera at -10 is below it. The width is made valid again so
    // it cannot be the cause.
    fit.transform().SetPosition({0, -10, 0});  // under the lot
    fit.mainAreaWidth = 12.f;
    EXPECT_FALSE(fit.Apply());
    EXPECT_EQ(log.Count("below the ground"), 1);

    // With a valid pose and width the fit recovers from its earlier failures and finally replaces
    // the marker.
    fit.transform().SetPosition({0, 100, -60});
    EXPECT_TRUE(fit.Apply());
    EXPECT_NE(camera.fieldOfView, 42.f);

    auto& bare = GameObject::Create("NoCamera").AddComponent<CameraFit>();
    EXPECT_FALSE(bare.Apply());
    EXPECT_EQ(log.Count("CameraFit on NoCamera: no camera on the object"), 1);
}

// A lot of lx x lz units whose centre is at (x, z), drawn by a mesh renderer.
GameObject& Lot(const std::string& name, float x, float z, float lx, float lz)
{
    auto& lot = GameObject::Create(name);
    lot.transform().SetPosition({x, -4, z});
    // The plane mesh is 10 x 10 at scale 1, so a lot 140 units wide needs an x scale of 14.
    lot.transform().SetLocalScale({lx / 10.f, 1, lz / 10.f});
    lot.AddComponent<MeshFilter>(Share(MeshBuilder::Plane({10, 10})));
    lot.AddComponent<MeshRenderer>(Material::Create());
    return lot;
}

// With a subject set, the area comes from the subject's footprint plus padding, centred on the
// subject and not where the view's centre meets the ground. FrameBoard's values then count only
// through the ratio of horizontalFov to mainAreaWidth.
TEST_F(CameraFitTest, ASubjectsPaddedFootprintIsTheAreaWhateverTheValuesScale)
{
    CameraFit& fit = MakePlayCamera({-96, 180, -140}, {60, 0, 0});
    // The same values frame a small and a large lot alike: the footprint decides.
    for (const Vec2 size : {Vec2{40, 60}, Vec2{140, 180}}) {
        SCOPED_TRACE(size.x);
        auto& lot = Lot("Lot", 12, -30, size.x, size.y);
        fit.subject = &lot;
        fit.subjectPadding = 30.f;
        // Also resets horizontalFov, which the previous pass left multiplied by 1.5.
        FrameBoard(fit, {4, 6}, 0.f);
        ASSERT_TRUE(fit.Apply());
        auto corners = fit.AreaCorners();
        // The padding is added on each side: a 40 x 60 lot gives half sizes 20 + 30 = 50 and 30 +
        // 30 = 60.
        const float halfWidth = size.x / 2 + 30, halfDepth = std::max(size.y / 2 + 30, 0.f);
        EXPECT_NEAR(fit.AreaCenter().x, 12.f, 1e-3f);
        EXPECT_NEAR(fit.AreaCenter().z, -30.f, 1e-3f);
        for (const Vec3& c : corners) {
            EXPECT_NEAR(std::abs(c.x - 12.f), halfWidth, 1e-2f);
            // Only a lower bound: the area may be deeper than the padded footprint, but not
            // shallower.
            EXPECT_GE(std::abs(c.z + 30.f) + 1e-2f, halfDepth);
        }
        // Zooming out widens the same area round its centre.
        fit.horizontalFov *= 1.5f;
        ASSERT_TRUE(fit.Apply());
        corners = fit.AreaCorners();
        // For the 40-wide lot this is 50 * 1.5 = 75 units from the unchanged centre.
        EXPECT_NEAR(std::abs(corners[0].x - 12.f), halfWidth * 1.5f, 1e-2f);
        DestroyImmediate(&lot);
    }
}

TEST_F(CameraFitTest, TopAndBottomMarginsKeepTheirShareOfTheScreenFree)
{
    CameraFit& fit = MakePlayCamera({0, 160, -96}, {60, 0, 0});
    auto& lot = Lot("Lot", 0, 0, 120, 160);
    fit.subject = &lot;
    fit.subjectPadding = 30.f;
    FrameBoard(fit, {12, 16}, 0.f);
    // The general margin adds to the top and bottom ones. The area must stay within 0.02 to 0.98
    // across, and from 0.02 + 0.06 = 0.08 up to 1 - 0.02 - 0.1 = 0.88.
    fit.margin = 0.02f;
    fit.marginTop = 0.1f;
    fit.marginBottom = 0.06f;
    ASSERT_TRUE(fit.Apply());
    const Camera& camera = *fit.GetComponent<Camera>();
    // Each bound starts at the opposite edge so that the corners pull it back to their real
    // extremes.
    float left = 1, right = 0, bottom = 1, top = 0;
    for (const Vec3& c : fit.AreaCorners()) {
        const Vec3 v = camera.WorldToViewportPoint(c);
        left = std::min(left, v.x), right = std::max(right, v.x), bottom = std::min(bottom, v.y), top = std::max(top, v.y);
    }
    EXPECT_GE(left, 0.02f - 1e-4f);
    EXPECT_LE(right, 0.98f + 1e-4f);
    EXPECT_LE(top, 0.88f + 1e-4f);
    EXPECT_GE(bottom, 0.08f - 1e-4f);
    // Tight on the side that binds.
    EXPECT_NEAR(std::min({left - 0.02f, 0.98f - right, 0.88f - top, bottom - 0.08f}), 0.f, 1e-4f);

    // Together with the general 0.02 the top margin now reaches 0.52, past the middle of the
    // screen, and the fit has to refuse it.
    fit.marginTop = 0.5f;
    EXPECT_FALSE(fit.Apply());
    EXPECT_EQ(log.Count("leave no screen"), 1);
}

TEST_F(CameraFitTest, ASubjectWithNothingDrawnCannotBeFramed)
{
    CameraFit& fit = MakePlayCamera({-96, 180, -140}, {60, 0, 0});
    // Gives the fit valid framing values, so the empty subject is the only reason to fail. It also
    // shows that the fit does not fall back on those values when a subject is set.
    FrameBoard(fit, {4, 6}, 0.f);
    fit.subject = &GameObject::Create("Empty");
    EXPECT_FALSE(fit.Apply());
    EXPECT_EQ(log.Count("subject Empty has nothing drawn to frame"), 1);
}

// The fit is kept between frames; whatever it was worked out from changing fits it again.
TEST_F(CameraFitTest, FitsAgainWhenTheScreenTheCameraOrTheSubjectChanges)
{
    CameraFit& fit = MakePlayCamera({0, 160, -96}, {60, 0, 0});
    Camera& camera = *fit.GetComponent<Camera>();
    auto& lot = Lot("Lot", 0, 0, 120, 160);
    fit.subject = &lot;
    fit.subjectPadding = 30.f;
    FrameBoard(fit, {12, 16}, 0.f);
    ASSERT_TRUE(fit.Apply());
    const float first = camera.fieldOfView;
    // Copies taken before any change, so the undo steps can restore the lot exactly.
    const Vec3 place = lot.transform().position(), scale = lot.transform().localScale();

    // Each undo must restore precisely what its change altered, because the next case starts from
    // that state and compares with the same first angle.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"screen shape", [] { Screen::SetSize(960, 540); }, [] { Screen::SetSize(540, 960); }},
        {"camera moved",
         [&] {
             camera.transform().SetPosition({0, 200, -120});
         },
         [&] {
             camera.transform().SetPosition({0, 160, -96});
         }},
        {"subject moved",
         [&] {
             lot.transform().SetPosition({40, 0, 0});
         },
         [&] { lot.transform().SetPosition(place); }},
        {"subject scaled",
         [&] {
             lot.transform().SetLocalScale({2, 1, 2});
         },
         [&] { lot.transform().SetLocalScale(scale); }},
        {"margin", [&] { fit.margin = 0.1f; }, [&] { fit.margin = 0.f; }},
    };
    // A fit kept too long fails in one of two places: the angle does not move after the change, or
    // it does not return after the undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_TRUE(fit.Apply());
        EXPECT_NE(camera.fieldOfView, first);
        c.undo();
        ASSERT_TRUE(fit.Apply());
        EXPECT_FLOAT_EQ(camera.fieldOfView, first);
    }
    // A field of view set from outside is put back.
    camera.fieldOfView = 90.f;
    // None of the fit's own inputs changed here, so Apply must write the lens even when the kept
    // result still holds.
    ASSERT_TRUE(fit.Apply());
    EXPECT_FLOAT_EQ(camera.fieldOfView, first);
}

}  // namespace
