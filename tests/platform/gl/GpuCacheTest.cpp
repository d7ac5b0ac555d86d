// The GPU's copies of pictures: a picture painted in code keeps no pixels once uploaded and is
// painted again only when a swept copy is wanted back.
#include <gtest/gtest.h>

#include "platform/gl/GpuCache.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

using GpuCacheTest = GlTest;  // for its GL context

TEST_F(GpuCacheTest, APaintedPictureGivesUpItsPixelsOnceUploadedAndIsPaintedAgainAfterASweep)
{
    int paints = 0;
    const TextureRef painted = std::make_shared<const Texture>(Texture::Painted("painted", 4, 4, [&] {
        ++paints;
        return std::vector<std::uint8_t>(64, 200);
    }));
    const TextureRef given = std::make_shared<const Texture>("given", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});

    gl::GpuCache cache;
    const GLuint first = cache.TextureFor(painted);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(painted->holdsPixels()) << "the GPU holds it now";
    cache.NextFrame();
    EXPECT_EQ(cache.TextureFor(painted), first) << "the copy is used again";
    EXPECT_EQ(paints, 1);
    cache.TextureFor(given);
    EXPECT_TRUE(given->holdsPixels()) << "a picture with nothing to paint it again keeps its pixels";

    cache.NextFrame();
    cache.Sweep(0);  // nothing was used this frame
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_NE(cache.TextureFor(painted), 0u);
    EXPECT_EQ(paints, 2) << "painted again for the new copy";
    EXPECT_FALSE(painted->holdsPixels());
}

}  // namespace
}  // namespace gl_test
