// Pictures painted in code: shapes land where their units say, in texture row order, with
// straight alpha and clean edges; erasing, blurring and letters.
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/VectorPicture.h"

using engine::Vec2;
using engine::Vec4;
using engine::ui::VectorPicture;

namespace {

constexpr Vec4 kRed{1.f, 0.f, 0.f, 1.f};

struct Px {
    int r, g, b, a;
};

// x from the left, y from the top as the picture was drawn.
Px At(const VectorPicture& picture, const std::vector<std::uint8_t>& pixels, int x, int yFromTop)
{
    const int y = picture.height() - 1 - yFromTop;
    const auto i = static_cast<std::size_t>(y * picture.width() + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST(VectorPicture, ShapesLandWhereTheirUnitsSayInTextureRowOrder)
{
    VectorPicture picture(64, 32, 0.64f);       // a 100 x 50 grid
    picture.Box({0, 0}, {100, 25}).Fill(kRed);  // the top half
    const auto pixels = picture.Pixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    EXPECT_EQ(At(picture, pixels, 10, 4).a, 255);
    EXPECT_EQ(At(picture, pixels, 10, 28).a, 0);
    // Texture rows start at the bottom: the last rows hold the top of the drawing.
    EXPECT_EQ(pixels[(31 * 64 + 10) * 4 + 3], 255);
    EXPECT_EQ(pixels[(0 * 64 + 10) * 4 + 3], 0);
}

TEST(VectorPicture, EdgesKeepTheirColourAndClearPixelsNearThemCarryIt)
{
    VectorPicture picture(64, 64);
    picture.Circle({32, 32}, 20).Fill(kRed);
    picture.Circle({32, 32}, 8).Erase();
    const auto pixels = picture.Pixels();
    EXPECT_EQ(At(picture, pixels, 32, 32).a, 0) << "the erased middle";
    const Px ring = At(picture, pixels, 32, 18);
    EXPECT_EQ(ring.a, 255);
    EXPECT_EQ(ring.r, 255);
    // Somewhere on the antialiased rim the alpha is partial but the colour is still pure red.
    bool partial = false;
    for (int x = 50; x < 56; ++x) {
        const Px p = At(picture, pixels, x, 32);
        if (p.a > 0 && p.a < 255) {
            partial = true;
            EXPECT_EQ(p.r, 255);
            EXPECT_EQ(p.g, 0);
        }
    }
    EXPECT_TRUE(partial);
    const Px outside = At(picture, pixels, 55, 32);
    EXPECT_EQ(outside.a, 0);
    EXPECT_EQ(outside.r, 255) << "filtering beside the edge blends with red, not black";
}

TEST(VectorPicture, BlurSpreadsAShapePastItsEdge)
{
    VectorPicture picture(64, 64);
    picture.Box({16, 16}, {32, 32}).Fill(kRed);
    const auto sharp = picture.Pixels();
    picture.Blur(8.f);
    const auto soft = picture.Pixels();
    EXPECT_EQ(At(picture, sharp, 12, 32).a, 0);
    EXPECT_GT(At(picture, soft, 12, 32).a, 0) << "the shadow reaches outside the box";
    EXPECT_LT(At(picture, soft, 16, 32).a, 255) << "and its edge is soft";
    EXPECT_EQ(At(picture, soft, 32, 32).a, 255) << "the middle stays solid";
}

TEST(VectorPicture, LettersAreDrawnAsShapes)
{
    VectorPicture picture(128, 64);
    picture.TextPath("VQ", "League Spartan", 48, {64, 48}).Fill(kRed);
    const auto pixels = picture.Pixels();
    int ink = 0, left = 128, right = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (At(picture, pixels, x, y).a > 128) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(ink, 300);
    EXPECT_NEAR((left + right) / 2.f, 64.f, 4.f) << "centred on the given point";
}

}  // namespace
