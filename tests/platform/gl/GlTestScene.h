#pragma once
// Rendering tests draw real frames offscreen (EGL on Mesa) and look at pixels. The scene is
// small and seen from straight above by an orthographic camera, so a world point maps to a
// known pixel: x to the right, z up the picture, 100 units across a 128-pixel square.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/ScreenCapture.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "tests/support/EngineTest.h"

namespace gl_test {

using namespace engine;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

class GlTest : public testing_support::EngineTest {
protected:
    static constexpr int kSize = 128;
    static constexpr float kHalfView = 50.f;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs a frame (starts, layout, late updates), draws it and reads it back.
    Image Frame();
    // A pixel counted from the bottom-left, as the screen is.
    static Rgb At(const Image& image, int x, int y);
    // The pixel a world point on the ground lands on, under the top camera.
    static Vec2 PixelOf(float worldX, float worldZ);
    static Rgb AtWorld(const Image& image, float worldX, float worldZ);

    // An orthographic camera looking straight down, screen up along +z.
    void TopCamera(const Vec4& background = {0.f, 0.f, 0.f, 1.f});
    // An object with a mesh and materials.
    GameObject& Show(const std::string& name, MeshRef mesh, MaterialRef material, const Vec3& position);
    static MaterialRef Solid(const Vec4& color, std::string_view shader = Material::kUnlit);

    gl::RendererSettings settings;
    int pictures_ = 0;
    std::unique_ptr<gl::Renderer> renderer;
    static std::unique_ptr<gl::OffscreenContext> context;
    static std::string contextError;
};

}  // namespace gl_test
