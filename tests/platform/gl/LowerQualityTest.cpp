// The lowest quality levels: coarser meshes draw far fewer triangles where the full ones were,
// in their colours; light worked out at the vertices shades flat faces as at each pixel; and a
// smaller 3D view is scaled up to the whole frame under an interface that keeps its sharpness.
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/StaticObject.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

namespace ui = engine::ui;

constexpr Vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class LowerQuality : public GlTest {
protected:
    void SetUp() override
    {
        settings.shadows = false;
        settings.msaaSamples = 0;  // hard edges, to tell a scaled-up one
        GlTest::SetUp();
        if (IsSkipped()) return;
        TopCamera();
    }
    // Holds the renderer at a level of its own.
    void Use(const gl::QualityLevel& level) { renderer->AdaptQuality(gl::QualityLadder({level})); }
    const gl::FrameStats& Stats() const { return renderer->lastFrame(); }
};

TEST_F(LowerQuality, CoarserMeshesDrawFewerTrianglesInTheSamePlacesAndColours)
{
    // A moving ball (drawn instanced) and a static one (merged into a batch).
    auto ball = Share(MeshBuilder::Sphere(8.f, 24, 12));
    Show("Moving", ball, Solid(kRed), {-20, 0, 0});
    StaticObject::Mark(Show("Still", ball, Solid(kBlue), {20, 0, 0}));
    gl::QualityLevel full{"full", 0, false, 1024, 1, false};
    gl::QualityLevel coarse = full;
    coarse.meshError = 0.5f;

    const Image fine = Frame();
    const long long fineTriangles = Stats().triangles;
    Use(coarse);
    const Image rough = Frame();
    EXPECT_LT(Stats().triangles * 2, fineTriangles);
    EXPECT_EQ(Stats().staticRebuilds, 1) << "the batch is merged again from coarser pieces";
    for (const Image* frame : {&fine, &rough}) {
        EXPECT_EQ(AtWorld(*frame, -20, 0).r, 255);
        EXPECT_EQ(AtWorld(*frame, 20, 0).b, 255);
        EXPECT_EQ(AtWorld(*frame, 0, 0).Brightness(), 0);
    }
    // The same silhouettes to within a pixel: fewer pixels differ than lie around the two
    // circles' edges (each about 10 pixels in radius).
    int differ = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) differ += (At(fine, x, y).Brightness() > 0) != (At(rough, x, y).Brightness() > 0);
    EXPECT_LT(differ, 130);

    Use(full);
    Frame();
    EXPECT_EQ(Stats().triangles, fineTriangles) << "back up, the full meshes again";
}

TEST_F(LowerQuality, LightAtTheVerticesShadesFlatFacesAsLightAtEachPixel)
{
    // Flat lit faces facing up, tilted and steep, under a sun from the side and the sky.
    auto& sky = GameObject::Create("Sky").AddComponent<Light>();
    sky.type = LightType::Ambient;
    sky.color = {0.3f, 0.3f, 0.3f, 1};
    auto& sunObject = GameObject::Create("Sun");
    sunObject.transform().SetRotation(math::LookRotation(glm::normalize(Vec3{1, -0.6f, 0.3f}), {0, 1, 0}));
    sunObject.AddComponent<Light>().intensity = 0.7f;
    auto plane = Share(MeshBuilder::Plane({20, 20}));
    const std::vector<std::pair<Vec3, Vec3>> faces = {
        {{-25, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 35}}, {{25, 0, 0}, {0, 0, 70}}};
    for (const auto& [at, tilt] : faces) Show("Face", plane, Solid(kRed, Material::kLit), at).transform().SetEulerAngles(tilt);
    gl::QualityLevel perPixel{"per pixel", 0, false, 1024, 1, false};
    gl::QualityLevel perVertex = perPixel;
    perVertex.vertexLighting = true;

    Use(perPixel);
    const Image pixels = Frame();
    Use(perVertex);
    const Image corners = Frame();
    std::vector<int> shades;
    for (const auto& [at, tilt] : faces) {
        const Rgb a = AtWorld(pixels, at.x, at.z + 2.f), b = AtWorld(corners, at.x, at.z + 2.f);
        EXPECT_NEAR(a.r, b.r, 2) << "face tilted " << tilt.z << ": " << a << " against " << b;
        EXPECT_GT(b.r, 0);
        shades.push_back(b.r);
    }
    EXPECT_NE(shades[0], shades[2]) << "the sun lights the faces differently at the vertices too";
}

TEST_F(LowerQuality, ASmallerViewFillsTheFrameUnderASharpInterface)
{
    // A red box from x = -10 to 10; a white bar of the interface across the bottom.
    Show("Box", Share(MeshBuilder::Box({20, 4, 20})), Solid(kRed), {0, 0, 0});
    auto& canvas = ui::CreateElement("Canvas");
    canvas.gameObject().AddComponent<ui::Canvas>();
    canvas.gameObject().AddComponent<ui::CanvasScaler>().referenceResolution = {128.f, 128.f};
    auto& bar = ui::CreateElement("Bar", &canvas);
    bar.SetSizeDelta({41.f, 10.f});
    bar.SetAnchoredPosition({0.5f, -50.f});
    bar.gameObject().AddComponent<ui::Image>().SetColor(Vec4{1.f});

    gl::QualityLevel level{"small", 0, false, 1024, 1, false};
    level.renderScale = 0.5f;
    // Pixels neither fully on nor fully off along a row across the box's and the bar's edges.
    auto blended = [](const Image& frame, int y, auto channel) {
        int n = 0;
        for (int x = 0; x < kSize; ++x) {
            const int c = channel(At(frame, x, y));
            n += c > 20 && c < 235;
        }
        return n;
    };
    auto red = [](const Rgb& c) { return c.r - c.g; };  // the box, not the white bar
    auto white = [](const Rgb& c) { return c.b; };
    const int boxRow = 64, barRow = 14;

    const Image sharp = Frame();
    Use(level);
    const Image scaled = Frame();
    ASSERT_EQ(scaled.width, kSize);
    ASSERT_EQ(scaled.height, kSize);
    EXPECT_EQ(AtWorld(scaled, 0, 0).r, 255);
    EXPECT_EQ(AtWorld(scaled, -20, 0).Brightness(), 0);
    EXPECT_EQ(blended(sharp, boxRow, red), 0);
    EXPECT_GT(blended(scaled, boxRow, red), 0) << "the box's edges are scaled up from half as many pixels";
    EXPECT_EQ(blended(scaled, barRow, white), blended(sharp, barRow, white)) << "the interface is drawn at full size";
    EXPECT_EQ(At(scaled, 64, barRow).b, 255);
}

}  // namespace
}  // namespace gl_test
