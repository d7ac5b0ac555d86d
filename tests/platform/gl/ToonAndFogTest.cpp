// The renderer's cartoon touches: outlines round the silhouette in the surface's own colour
// darkened, distance fog towards the sky, and ground textures tiled in world space.
#include <gtest/gtest.h>

#include "platform/gl/GpuMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

using ToonAndFog = GlTest;

MaterialRef Outlined(const Vec4& colour, float width)
{
    auto material = Material::Create(Material::kUnlit);
    material->SetColor(colour);
    material->SetFloat(Material::kOutlineWidth, width);
    return material;
}

TEST_F(ToonAndFog, AnOutlineRingsTheSilhouetteInTheSurfacesColourDarkened)
{
    TopCamera({0.f, 0.f, 1.f, 1.f});
    // Hard-edged boxes: their corners have a vertex per face, and the outline stays closed.
    auto box = Share(MeshBuilder::Box({20, 20, 20}));
    Show("Outlined", box, Outlined({1, 1, 1, 1}, 3.f), {-25, 0, 0});
    Show("Plain", box, Solid({1, 1, 1, 1}), {25, 0, 0});
    const Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, -25, 0).Brightness(), 3 * 255) << "the surface itself";
    // Just outside each edge and off the corner: the white darkened to 0.3.
    for (const Vec2 off : {Vec2{11.5f, 0}, Vec2{-11.5f, 0}, Vec2{0, 11.5f}, Vec2{0, -11.5f}, Vec2{11.f, 11.f}}) {
        const Rgb rim = AtWorld(frame, -25 + off.x, off.y);
        EXPECT_NEAR(rim.r, 77, 3) << off.x << ", " << off.y << ": " << rim;
        EXPECT_NEAR(rim.b, 77, 3) << off.x << ", " << off.y << ": " << rim;
    }
    EXPECT_EQ(AtWorld(frame, -25 + 15.f, 0).b, 255) << "past the outline, the background";
    EXPECT_EQ(AtWorld(frame, 25 + 11.5f, 0).b, 255) << "no outline without the width";
    EXPECT_EQ(renderer->lastFrame().outlineDraws, 1);
}

TEST_F(ToonAndFog, CornerNormalsAverageEveryFaceMeetingThere)
{
    const auto vertices = gl::VerticesOf(MeshBuilder::Box({2, 2, 2}));
    for (const auto& v : vertices) {
        // Every vertex of a box sits on a corner: its edge normal points out of that corner.
        const Vec3 expected = glm::normalize(v.position);
        EXPECT_NEAR(glm::dot(v.edgeNormal, expected), 1.f, 1e-4f);
    }
}

TEST_F(ToonAndFog, FogFadesDistantSurfacesToItsColour)
{
    TopCamera({0.f, 0.f, 0.f, 1.f});
    auto& camera = *Camera::main();
    camera.fogColor = {0.f, 0.f, 1.f, 1.f};
    auto plane = Share(MeshBuilder::Plane({30, 30}));
    // The camera is 100 above the ground: a raised plane is nearer.
    Show("Near", plane, Solid({1, 0, 0, 1}), {-25, 60, 0});
    Show("Far", plane, Solid({1, 0, 0, 1}), {25, 0, 0});
    camera.fogStart = 50.f;
    camera.fogEnd = 90.f;
    Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, -25, 0).r, 255) << "nearer than the fog's start";
    EXPECT_EQ(AtWorld(frame, 25, 0).b, 255) << "beyond its end";
    EXPECT_EQ(AtWorld(frame, 25, 0).r, 0);

    camera.fogEnd = camera.fogStart;  // off
    frame = Frame();
    EXPECT_EQ(AtWorld(frame, 25, 0).r, 255);
}

TEST_F(ToonAndFog, WorldTilingKeepsTheGrainWhateverTheScale)
{
    TopCamera();
    // Red on the left half of the texture, green on the right: one repeat every 20 units.
    auto texture = std::make_shared<const Texture>(Texture::Generate("halves", 2, 1, [](int x, int) {
        return x == 0 ? Vec4{1, 0, 0, 1} : Vec4{0, 1, 0, 1};
    }));
    auto material = Solid({1, 1, 1, 1});
    material->SetMainTexture(texture);
    material->SetFloat(Material::kWorldUv, 20.f);
    auto square = Share(MeshBuilder::Plane({10, 10}));
    Show("Wide", square, material, {-20, 0, 0}).transform().SetLocalScale({4, 1, 4});   // x from -40 to 0
    Show("Narrow", square, material, {25, 0, 0}).transform().SetLocalScale({3, 1, 3});  // x from 10 to 40
    const Image frame = Frame();
    // Bilinear sampling blends a little of the neighbour in between texel centres.
    for (float x : {-35.f, -15.f, 25.f}) EXPECT_GT(AtWorld(frame, x, 5).r, 230) << x;       // 5 units into a repeat
    for (float x : {-25.f, -5.f, 15.f, 35.f}) EXPECT_GT(AtWorld(frame, x, 5).g, 230) << x;  // 15 units in
}

}  // namespace
}  // namespace gl_test
