// The camera's matrices and conversions, checked against the world the game lays out: x to the
// right of the screen, z to its top, y up.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Portrait 540 x 960 is assumed by the pixel numbers in the tests, such as the centre at (270,
// 480). The size is static state, so it is put back after each test.
class CameraTest : public testing_support::EngineTest {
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

    Camera& MakeCamera(const Vec3& position, const Vec3& euler, const std::string& name = "Camera")
    {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// Checks each pose through points placed along the camera's own axes, so the expected pixels are
// the same however the camera is turned.
TEST_F(CameraTest, LooksAlongItsForwardWithRightAndUpOnScreen)
{
    const struct {
        const char* name;
        Vec3 position, euler;
    } poses[] = {
        {"unturned", {0, 0, 0}, {0, 0, 0}},
        {"play camera, straight down", {0, 100, 0}, {90, 0, 0}},
        {"play camera, tilted", {-96, 150, -120}, {58, 0, 0}},
        {"turned and rolled", {5, -3, 8}, {-20, 135, 30}},
    };
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = MakeCamera(pose.position, pose.euler);
        const Transform& t = camera.transform();
        // A point 50 units straight ahead must land on the screen centre, with its distance along
        // forward as the z of the screen point.
        const Vec3 ahead = t.position() + t.forward() * 50.f;
        const Vec3 centre = camera.WorldToScreenPoint(ahead);
        EXPECT_NEAR(centre.x, 270.f, 1e-2f);
        EXPECT_NEAR(centre.y, 480.f, 1e-2f);
        EXPECT_NEAR(centre.z, 50.f, 1e-3f);
        // A step along one camera axis must move the pixel by more than 10 in that direction and
        // leave the other coordinate in place.
        const Vec3 right = camera.WorldToScreenPoint(ahead + t.right() * 5.f);
        EXPECT_GT(right.x, 280.f);
        EXPECT_NEAR(right.y, 480.f, 1e-2f);
        const Vec3 up = camera.WorldToScreenPoint(ahead + t.up() * 5.f);
        EXPECT_GT(up.y, 490.f);
        EXPECT_NEAR(up.x, 270.f, 1e-2f);

        // OpenGL view space: forward becomes -z; the mirror shows in the determinant.
        const Vec4 view = camera.worldToCameraMatrix() * Vec4(ahead, 1.f);
        EXPECT_TRUE(math::Approximately(Vec3(view), Vec3{0, 0, -50}, 1e-3f));
        // A pure rotation would have determinant 1. The world is left-handed while OpenGL view
        // space is right-handed, so the matrix has to include one reflection, giving -1.
        EXPECT_NEAR(glm::determinant(glm::mat3(camera.worldToCameraMatrix())), -1.f, 1e-4f);
        DestroyImmediate(&camera.gameObject());
    }

    // The play camera shows the lot as the game lays it out.
    Camera& play = MakeCamera({0, 100, 0}, {60, 0, 0});
    // The remaining checks step along world axes from this point, so they tie the screen
    // directions to the layout and not to the camera's own right and up.
    const Vec3 middle = play.WorldToScreenPoint(play.transform().position() + play.transform().forward() * 100.f);
    const Vec3 east = play.WorldToScreenPoint(play.transform().position() + play.transform().forward() * 100.f + Vec3{10, 0, 0});
    const Vec3 north = play.WorldToScreenPoint(play.transform().position() + play.transform().forward() * 100.f + Vec3{0, 0, 10});
    EXPECT_GT(east.x, middle.x + 1.f) << "+x is to the right";
    EXPECT_GT(north.y, middle.y + 1.f) << "+z is towards the top";
}

// Decides for each triangle, from world positions alone, whether it faces the camera, then expects
// the matching winding in pixels. A change to the view matrix's mirror or to the mesh's index
// order would break the agreement.
TEST_F(CameraTest, FrontFacesComeOutClockwiseOnScreen)
{
    // The GL renderer culls by this: a face towards the camera winds clockwise in pixels.
    Camera& camera = MakeCamera({-30, 150, -120}, {55, 20, 0});
    const Mesh car = MeshBuilder::Box({20, 8, 40}, 2.f, 2);
    const Mat4 placement = MeshBuilder::Placement({0, -4, 0}, math::Euler(0, 30, 0));
    int facing = 0, away = 0;
    for (std::size_t t = 0; t < car.triangleCount(); ++t) {
        Vec3 world[3], screen[3];
        for (int k = 0; k < 3; ++k) {
            world[k] = Vec3(placement * Vec4(car.positions[car.indices[t * 3 + std::size_t(k)]], 1.f));
            screen[k] = camera.WorldToScreenPoint(world[k]);
        }
        const Vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
        // Positive when the camera is on the side the normal points to. Because the normal is not
        // unit length, this is the camera's distance from the triangle's plane multiplied by the
        // normal's length.
        const float towards = glm::dot(normal, camera.transform().position() - world[0]);
        // Twice the signed area in pixels, where y grows upwards, so clockwise is negative. For
        // (0, 0), (0, 1), (1, 0) it is 0 * 0 - 1 * 1 = -1.
        const float area =
            (screen[1].x - screen[0].x) * (screen[2].y - screen[0].y) - (screen[2].x - screen[0].x) * (screen[1].y - screen[0].y);
        // Scaling the limit by the normal's length makes it a distance of 0.01 units from the
        // plane, whatever the triangle's size. Nearly edge-on triangles are skipped because
        // rounding could flip either sign.
        if (std::abs(towards) < 1e-2f * glm::length(normal) || std::abs(area) < 1e-6f) continue;  // edge-on
        if (towards > 0.f) {
            ++facing;
            EXPECT_LT(area, 0.f) << "triangle " << t;
        } else {
            ++away;
            EXPECT_GT(area, 0.f) << "triangle " << t;
        }
    }
    // Guards against a loop that passes because it skipped nearly everything or saw only one side.
    EXPECT_GT(facing, 20);
    EXPECT_GT(away, 20);
}

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongForward)
{
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera({-20, 140, -110}, {55, 10, 0});
        camera.orthographic = orthographic;
        // The ray must start on the near plane and not at the camera's position, hence the 0.5
        // along forward in the expected origin. This holds for both projections.
        camera.nearClipPlane = 0.5f;
        const Ray ray = camera.ScreenPointToRay({270.f, 480.f});
        const Transform& t = camera.transform();
        EXPECT_TRUE(math::Approximately(ray.direction, t.forward(), 1e-5f));
        EXPECT_TRUE(math::Approximately(ray.origin, t.position() + t.forward() * 0.5f, 1e-4f));
        DestroyImmediate(&camera.gameObject());
    }
}

// Goes from a pixel to a ground point and back, which tests the picking ray, the projection and
// both inverse conversions against each other.
TEST_F(CameraTest, PickedPointsProjectBackToTheirPixel)
{
    const struct {
        const char* name;
        int width, height;
        bool orthographic;
    } cases[] = {
        {"phone, perspective", 540, 960, false},
        {"tall phone, perspective", 1080, 2400, false},
        {"landscape, perspective", 960, 540, false},
        {"phone, orthographic", 540, 960, true},
    };
    const Vec2 pixels[] = {{0, 0}, {540, 960}, {10, 900}, {400.5f, 33.25f}, {270, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Camera& camera = MakeCamera({-30, 150, -120}, {55, 20, 0});
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 80.f;
        camera.fieldOfView = 38.f;
        for (Vec2 pixel : pixels) {
            // The pixels are given for 540 x 960 and stretched to the current screen. On 1080 x
            // 2400, {10, 900} becomes {20, 2250}. The loop variable is a copy, so the table stays
            // as it is for the next case.
            pixel *= Vec2{c.width / 540.f, c.height / 960.f};
            const Ray ray = camera.ScreenPointToRay(pixel);
            // Where the ray meets the lot (y = -4), as the touch controller would find a car.
            const float along = (-4.f - ray.origin.y) / ray.direction.y;
            // A value of zero or less would put the ground point at or behind the ray's start, and
            // the round trip would mean nothing.
            ASSERT_GT(along, 0.f);
            const Vec3 ground = ray.GetPoint(along);
            const Vec3 back = camera.WorldToScreenPoint(ground);
            // The allowed error grows with the screen height, from 0.002 pixels at 960 to 0.005 at
            // 2400.
            EXPECT_NEAR(back.x, pixel.x, 2e-3f * float(c.height) / 960.f);
            EXPECT_NEAR(back.y, pixel.y, 2e-3f * float(c.height) / 960.f);
            // Depth is measured along forward, not along the slanted ray, so it differs from the
            // ray's length for pixels off the centre.
            EXPECT_NEAR(back.z, glm::dot(ground - camera.transform().position(), camera.transform().forward()), 1e-3f);
            EXPECT_TRUE(math::Approximately(camera.ScreenToWorldPoint(back), ground, 2e-3f));
            EXPECT_TRUE(math::Approximately(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(ground)), ground, 2e-3f));
        }
        DestroyImmediate(&camera.gameObject());
    }
}

// The viewport's z is a distance in front of the camera, so 1 and 500 are the clip planes and must
// come out as -1 and 1 after the divide.
TEST_F(CameraTest, ProjectionMapsTheFrustumToClipSpace)
{
    Camera& camera = MakeCamera({3, 40, -7}, {70, -15, 0});
    camera.nearClipPlane = 1.f;
    camera.farClipPlane = 500.f;
    camera.fieldOfView = 45.f;
    for (bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const struct {
            Vec3 viewport;
            Vec3 ndc;
        } corners[] = {
            {{1, 1, 1}, {1, 1, -1}},      // top-right on the near plane
            {{0, 0, 500}, {-1, -1, 1}},   // bottom-left on the far plane
            {{0.5f, 1, 250}, {0, 1, 0}},  // top middle, depth in between
        };
        for (const auto& corner : corners) {
            const Vec3 world = camera.ViewportToWorldPoint(corner.viewport);
            const Vec4 clip = camera.viewProjectionMatrix() * Vec4(world, 1.f);
            // The divide by w is what turns perspective clip coordinates into the -1..1 range.
            const Vec3 ndc = Vec3(clip) / clip.w;
            EXPECT_NEAR(ndc.x, corner.ndc.x, 1e-4f);
            EXPECT_NEAR(ndc.y, corner.ndc.y, 1e-4f);
            // Skips the depth check for the middle point in perspective, where the listed 0 is
            // only a placeholder. In orthographic the linear formula gives (250 - 1) / 499 * 2 -
            // 1, about -0.002.
            if (corner.ndc.z != 0.f || orthographic) {
                // Orthographic depth is linear, perspective depth is not: only the ends are fixed for both.
                const float expected = orthographic ? (corner.viewport.z - 1.f) / 499.f * 2.f - 1.f : corner.ndc.z;
                EXPECT_NEAR(ndc.z, expected, 1e-4f);
            }
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet)
{
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera.aspect(), 540.f / 960.f);
    Screen::SetSize(1080, 2400);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.45f);
    camera.SetAspect(2.f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.f);
    const Mat4 p = camera.projectionMatrix();
    // The ratio of the vertical to the horizontal scale is the aspect, so this shows that the
    // override reaches the projection matrix too.
    EXPECT_NEAR(p[1][1] / p[0][0], 2.f, 1e-5f);
    // Goes back to following the screen, which is 1080 x 2400 by now, so 0.45 is expected and not
    // the first 0.5625.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 0.45f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstWorkingOne)
{
    EXPECT_EQ(Camera::main(), nullptr);
    // Created before the play camera, so it is the one found while no camera has the tag.
    Camera& ui = MakeCamera({}, {}, "UICamera");
    Camera& play = MakeCamera({}, {}, "PlayCamera");
    EXPECT_EQ(Camera::main(), &ui) << "no tag: the first";
    play.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &play);
    // A tagged camera counts only while it works. Disabling the component and deactivating its
    // object are tried separately, and both must hand over to the other camera.
    play.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &ui);
    play.SetEnabled(true);
    play.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &ui);
    ui.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    play.gameObject().SetActive(true);
    ui.gameObject().SetActive(true);
    // The larger depth must move this camera to the end of the list although it was created first.
    ui.depth = 5;
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &play);
    EXPECT_EQ(all[1], &ui);
}

}  // namespace
