// The shapes panels, buttons, bars and effects are built from. White unless a colour is part of
// the picture, so an image's colour tints them.
#include "screens/kit/Art.h"
#include "screens/kit/ArtBook.h"
#include "screens/kit/Look.h"

namespace Screens::Kit::Sprites {
namespace {

using ArtBook::Canvas;
using engine::Vec2;
using engine::Vec4;
using engine::ui::VectorPicture;

constexpr Color kWhite = Palette::White;
// The round picture's radius: large enough that every corner of the game is a reduction.
constexpr float kRound = 50.f;
// The soft shadow: a box of this radius, blurred over this many units.
constexpr float kShadowRadius = 28.f, kShadowBlur = 14.f;
// Twice the blur, 28 units, is kept free around the box so that the fade is not cut off at the
// picture's edge.
constexpr float kShadowReach = kShadowBlur * 2.f;

// Five points, outer and inner radius, the first point straight up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner)
{
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // In these pictures y grows downwards, so -90 degrees points up. Even steps take the outer
        // radius and odd ones the inner: step 1 is an inner point at -54 degrees, and step 5 is
        // the notch at the bottom.
        const float a = glm::radians(-90.f + 36.f * static_cast<float>(i));
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return points;
}

}  // namespace

// The picture is 102 units square with borders of 50, so slicing keeps the four corners whole and
// stretches the middle 2. The circle stops 1 unit short of each side.
engine::ui::Sprite Round()
{
    const float size = kRound * 2.f + 2.f;  // a sliver of flat middle to stretch
    return ArtBook::Paint("Round", Canvas{{size, size}, size, Vec4{kRound}},
                          [=](VectorPicture& p) {
                              p.Circle({size / 2, size / 2}, kRound).Fill(kWhite);
                          })
        .sprite;
}

// The lower corners are square, so the bottom border needs just 1 unit where the other three need
// the full radius. Unlike the plain round picture, the shape fills its canvas to the edges.
engine::ui::Sprite RoundTop()
{
    const float size = kRound * 2.f + 2.f;
    return ArtBook::Paint("RoundTop", Canvas{{size, size}, size, Vec4{kRound, 1.f, kRound, kRound}},
                          [=](VectorPicture& p) {
                              p.RoundedRect({0, 0}, {size, size}, Vec4{kRound, kRound, 0.f, 0.f}).Fill(kWhite);
                          })
        .sprite;
}

// MakeSurface widens the shadow's rectangle by this much, so it must equal the empty margin
// painted around the box in SoftShadow.
float SoftShadowReach() { return kShadowReach; }

// The border is 28 of margin plus 28 of corner, 56 in all, so neither the fade nor the curve is
// stretched. The canvas is 114 wide and the box inside it 58, which again leaves 2 units of flat
// middle.
engine::ui::Sprite SoftShadow()
{
    const float edge = kShadowReach + kShadowRadius;
    const float size = edge * 2.f + 2.f;
    return ArtBook::Paint("SoftShadow", Canvas{{size, size}, size, Vec4{edge}},
                          [=](VectorPicture& p) {
                              p.RoundedRect({kShadowReach, kShadowReach}, {size - 2 * kShadowReach, size - 2 * kShadowReach},
                                            kShadowRadius)
                                  .Fill(kWhite);
                              // Blurs what has been painted so far, so it has to follow the fill.
                              // Its length is given in pixels, while the shapes are in units.
                              p.Blur(kShadowBlur * ArtBook::kPixelsPerUnit);
                          })
        .sprite;
}

engine::ui::Sprite Ribbon()
{
    // 240 x 80: the band across the top 62, the tails behind it folding down to 80.
    constexpr float w = 240.f, h = 80.f, band = 62.f, tail = 46.f, inset = 26.f;
    // Side borders of 46 + 4 = 50 hold the tails and folds at their painted width, so a longer
    // title stretches just the plain band between them.
    return ArtBook::Paint("Ribbon", Canvas{{w, h}, w, Vec4{tail + 4.f, 0.f, tail + 4.f, 0.f}},
                          [=](VectorPicture& p) {
                              const Color back = Darker(kWhite, 0.7f), fold = Darker(kWhite, 0.5f);
                              // The fifth point cuts the notch, 14 units in and halfway down the
                              // tail at (18 + 80) / 2 = 49. Tails come first, then folds, and the
                              // band last, because it must cover the tails' inner ends between 26
                              // and 46.
                              p.Polygon({{0, 18}, {tail, 18}, {tail, h}, {0, h}, {14, (18 + h) / 2}}).Fill(back);
                              p.Polygon({{w, 18}, {w - tail, 18}, {w - tail, h}, {w, h}, {w - 14, (18 + h) / 2}}).Fill(back);
                              p.Polygon({{inset, band}, {tail, band}, {tail, h}}).Fill(fold);
                              p.Polygon({{w - inset, band}, {w - tail, band}, {w - tail, h}}).Fill(fold);
                              p.RoundedRect({inset, 0}, {w - 2 * inset, band}, 6.f).Fill(kWhite);
                          })
        .sprite;
}

engine::ui::Sprite BarFill()
{
    return ArtBook::Paint("BarFill", Canvas{{kBarWidth, kBarHeight}, kBarWidth},
                          [](VectorPicture& p) {
                              // The body is slightly grey so that the white strip over it still
                              // shows once the image is tinted. Both radii are half the height of
                              // their shape, which makes the ends full half circles.
                              p.RoundedRect({0, 0}, {kBarWidth, kBarHeight}, kBarHeight / 2).Fill(Darker(kWhite, 0.88f));
                              // A lighter upper half catches the light.
                              p.RoundedRect({4, 3}, {kBarWidth - 8, kBarHeight * 0.42f}, kBarHeight * 0.21f).Fill(kWhite);
                          })
        .sprite;
}

engine::ui::Sprite Pointer()
{
    // Drawn on a grid 100 wide but shown at 40 units. The stroke has the colour of the fill, so it
    // simply fattens the triangle by 7 on each side, and the tip points down.
    return ArtBook::Paint("Pointer", Canvas{{40, 40}, 100},
                          [](VectorPicture& p) {
                              p.Polygon({{14, 22}, {86, 22}, {50, 82}}).FillAndStroke(kWhite, kWhite, 14);
                          })
        .sprite;
}

engine::ui::Sprite Puff()
{
    // All parts are the same white and merge into one outline. The circles end at 52 or higher
    // while the bar reaches 56, so the cloud keeps a flat base.
    return ArtBook::Paint("Puff", Canvas{{120, 60}, 120},
                          [](VectorPicture& p) {
                              p.RoundedRect({6, 30}, {108, 26}, 13).Fill(kWhite);
                              p.Circle({36, 32}, 20).Fill(kWhite);
                              p.Circle({66, 24}, 22).Fill(kWhite);
                              p.Circle({90, 36}, 16).Fill(kWhite);
                          })
        .sprite;
}

engine::ui::Sprite Badge()
{
    return ArtBook::Paint("Badge", Canvas{{40, 40}, 40},
                          [](VectorPicture& p) {
                              // The radius of 17 plus half the stroke gives 19, inside the 20
                              // available, so the white rim is not clipped.
                              p.Circle({20, 20}, 17).FillAndStroke(Palette::Red, kWhite, 4.f);
                          })
        .sprite;
}

engine::ui::Sprite Star(bool earned)
{
    // The two states are painted under separate names, since they differ in colour and in the
    // inner highlight.
    return ArtBook::Paint(earned ? "Star" : "StarEmpty", Canvas{{64, 64}, 100},
                          [earned](VectorPicture& p) {
                              const Color fill = earned ? Palette::Yellow : Palette::Track;
                              const Color rim = earned ? Darker(Palette::Gold, 0.9f) : Darker(Palette::Track, 0.7f);
                              // The centre lies below the middle because a star reaches less far
                              // down than up: the tip is at 54 - 44 = 10 and the feet at 54 + 44 *
                              // cos 36 = 89.6, which balances it around 50.
                              p.Polygon(StarPoints({50, 54}, 44, 20)).FillAndStroke(fill, rim, 7.f);
                              if (earned) p.Polygon(StarPoints({50, 54}, 26, 12)).Fill(Hex(0xFFE082));
                          })
        .sprite;
}

engine::ui::Sprite Confetti(int piece)
{
    // Keeps the index inside the three names: -1 gives the strip and 5 the disc.
    const int kind = std::clamp(piece, 0, 2);
    const char* names[] = {"ConfettiStrip", "ConfettiSquare", "ConfettiDisc"};
    return ArtBook::Paint(names[kind], Canvas{{24, 24}, 100},
                          [kind](VectorPicture& p) {
                              if (kind == 0) p.RoundedRect({32, 8}, {36, 84}, 8).Fill(kWhite);
                              if (kind == 1) p.RoundedRect({18, 18}, {64, 64}, 10).Fill(kWhite);
                              if (kind == 2) p.Circle({50, 50}, 34).Fill(kWhite);
                          })
        .sprite;
}

}  // namespace Screens::Kit::Sprites
