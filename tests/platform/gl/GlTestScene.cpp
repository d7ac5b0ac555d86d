/*
 * Gives rendering tests an offscreen GL context, a new renderer for each test, and helpers to
 * build a scene and read its pixels. The context is made once and shared, while SetUp and TearDown
 * create and drop the renderer around each test. Frame advances the engine, renders and captures;
 * AtWorld then turns a ground point into a pixel through PixelOf and reads it with At. That
 * mapping holds only for the view TopCamera sets up on a screen of kSize pixels.
 */
#include "tests/platform/gl/GlTestScene.h"

#include <cmath>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace gl_test {

std::unique_ptr<gl::OffscreenContext> GlTest::context;
std::string GlTest::contextError;

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

void GlTest::SetUpTestSuite()
{
    // Runs once per suite, but the context is static, so later suites reuse it; after a failure
    // the next suite tries again.
    if (!context) context = gl::OffscreenContext::Create(contextError);
}

void GlTest::SetUp()
{
    EngineTest::SetUp();
    // Leaves only this function, so a derived SetUp must check IsSkipped() before it touches the
    // renderer.
    if (!context) GTEST_SKIP() << "no offscreen GL ES 3 context: " << contextError;
    Screen::SetSize(kSize, kSize);
    std::string error;
    // Settings are handed over here, so fixtures change them before calling this SetUp.
    renderer = gl::Renderer::Create(settings, error);
    ASSERT_TRUE(renderer) << error;
}

void GlTest::TearDown()
{
    // The scene first, then the GL objects that drew it.
    Engine::Get().Reset();
    renderer.reset();
    // The screen size outlives the test, so it is changed back from the small square.
    Screen::SetSize(540, 960);
    EngineTest::TearDown();
}

Image GlTest::Frame()
{
    Engine::Get().Frame(kFrame);
    renderer->Render(Screen::width(), Screen::height());
    auto image = renderer->Capture();
    // ASSERT cannot be used in a function that returns a value, so a failed capture is recorded
    // and an empty image returned below.
    EXPECT_TRUE(image.has_value());
    // Set VQ_TEST_PICTURES to a folder to keep every frame the tests look at.
    if (const char* folder = std::getenv("VQ_TEST_PICTURES"); folder && image) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(++pictures_) + ".png";
        // Parameterised tests have slashes in their names, which would be taken for folders.
        for (char& c : name)
            if (c == '/') c = '_';
        ScreenCapture::WritePng(*image, std::string(folder) + "/" + name);
    }
    return image.value_or(Image{});
}

Rgb GlTest::At(const Image& image, int x, int y)
{
    const int row = image.height - 1 - y;  // captures list rows from the top
    const std::size_t at =
        (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    // Runs before any byte is read, so an offset computed from a negative x or y is never used.
    // The -1 result matches no real colour.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || at + 2 >= image.rgba.size()) return {-1, -1, -1};
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

Vec2 GlTest::PixelOf(float worldX, float worldZ)
{
    // 128 pixels over 100 units is 1.28 per unit, so world 25 lands on (25 + 50) * 1.28 = 96.
    const float perUnit = float(kSize) / (2.f * kHalfView);
    return {(worldX + kHalfView) * perUnit, (worldZ + kHalfView) * perUnit};
}

Rgb GlTest::AtWorld(const Image& image, float worldX, float worldZ)
{
    const Vec2 p = PixelOf(worldX, worldZ);
    // Floor keeps a point just off the left or bottom edge negative, and so outside; a plain cast
    // would round -0.5 to pixel 0.
    return At(image, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

void GlTest::TopCamera(const Vec4& background)
{
    auto& object = GameObject::Create("Main Camera");
    object.SetTag(Camera::kMainCameraTag);
    object.transform().SetPositionAndRotation({0.f, 100.f, 0.f}, math::Euler(90.f, 0.f, 0.f));
    auto& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kHalfView;
    camera.nearClipPlane = 1.f;
    camera.farClipPlane = 300.f;
    camera.backgroundColor = background;
}

GameObject& GlTest::Show(const std::string& name, MeshRef mesh, MaterialRef material, const Vec3& position)
{
    auto& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshFilter>(std::move(mesh));
    object.AddComponent<MeshRenderer>(std::move(material));
    return object;
}

MaterialRef GlTest::Solid(const Vec4& color, std::string_view shader)
{
    auto material = Material::Create(shader);
    material->SetColor(color);
    return material;
}

}  // namespace gl_test
