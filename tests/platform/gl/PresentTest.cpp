// Putting the frame on the window: the finished frame drawn into another framebuffer the way
// the window gets it, texel for pixel at the same size, filtered when the sizes differ, the
// right way up, and with the GL state the passes rely on given back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/GlObjects.h"
#include "platform/render/MeshBuilder.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

// A colour framebuffer standing in for the window.
struct Window {
    explicit Window(int pixels) : size(pixels)
    {
        framebuffer = gl::MakeFramebuffer();
        color = gl::MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, color.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels, pixels);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.id());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Rows from the bottom, as GL reads them.
    std::vector<std::uint8_t> Read() const
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.id());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return rgba;
    }
    Rgb At(const std::vector<std::uint8_t>& rgba, int x, int y) const
    {
        const auto i = static_cast<std::size_t>((y * size + x) * 4);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    int size;
    gl::Framebuffer framebuffer;
    gl::Renderbuffer color;
};

class Present : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped()) return;
        TopCamera({0.f, 0.f, 0.f, 1.f});
        // Red upper right, green lower left: a picture turned over would swap their rows.
        Show("Red", Share(MeshBuilder::Box({40, 10, 40})), Solid({1, 0, 0, 1}), {25, 0, 25});
        Show("Green", Share(MeshBuilder::Box({40, 10, 40})), Solid({0, 1, 0, 1}), {-25, 0, -25});
    }
};

TEST_F(Present, AtTheFramesSizeEveryPixelIsTheFramesOwn)
{
    const Image frame = Frame();
    ASSERT_EQ(frame.width, kSize);
    Window window(kSize);
    renderer->Present(window.framebuffer.id(), kSize, kSize);
    const auto shown = window.Read();
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb want = At(frame, x, y), got = window.At(shown, x, y);
            differing += want.r != got.r || want.g != got.g || want.b != got.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(Present, OnABiggerWindowThePictureIsScaledTheRightWayUp)
{
    Frame();
    Window window(kSize * 2);
    renderer->Present(window.framebuffer.id(), kSize * 2, kSize * 2);
    const auto shown = window.Read();
    const Vec2 red = PixelOf(25, 25) * 2.f, green = PixelOf(-25, -25) * 2.f, empty = PixelOf(25, -25) * 2.f;
    EXPECT_EQ(window.At(shown, int(red.x), int(red.y)).r, 255) << window.At(shown, int(red.x), int(red.y));
    EXPECT_EQ(window.At(shown, int(green.x), int(green.y)).g, 255) << window.At(shown, int(green.x), int(green.y));
    EXPECT_EQ(window.At(shown, int(empty.x), int(empty.y)).Brightness(), 0) << window.At(shown, int(empty.x), int(empty.y));
}

TEST_F(Present, GivesBackCullingAndTheDepthTest)
{
    Frame();
    Window window(kSize);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        for (GLenum cap : {GL_CULL_FACE, GL_DEPTH_TEST}) on ? glEnable(cap) : glDisable(cap);
        renderer->Present(window.framebuffer.id(), kSize, kSize);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), on ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), on ? GL_TRUE : GL_FALSE);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace gl_test
