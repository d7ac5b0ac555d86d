/*
 * Paints the art, hero and icon of each house ad from simple shapes and hands them out as sprites.
 * PicturesOf finds the scene for an ad's id in a fixed table, prepares three textures on the first
 * call and registers them again on later ones. Scenes are drawn in a square of 100 by 100 units
 * with y upward, back to front, so the order of calls decides what covers what. The hero is a
 * picture of its own because the overlay moves it over the art, and the icon reuses the hero's
 * painter.
 */
#include "platform/ads/HouseAdArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/ads/ShapePainter.h"
#include "platform/render/TextureCache.h"

namespace engine::ads {
namespace {

using ui::Color;

// Sides of the finished pictures in pixels. The scenes are drawn in units, 5.12 pixels each at
// 512, so a change here alters sharpness and memory but not the composition.
constexpr int kArtPixels = 512;
constexpr int kHeroPixels = 256;
constexpr int kIconPixels = 192;
constexpr float kPi = 3.14159265f;

constexpr Color Hex(unsigned rgb, float alpha = 1.f)
{
    // Splits 0xRRGGBB into shares of 255: 0x4FC3F7 is 79, 195 and 247, which gives about 0.31,
    // 0.76 and 0.97.
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.f, static_cast<float>((rgb >> 8) & 0xffu) / 255.f,
            static_cast<float>(rgb & 0xffu) / 255.f, alpha};
}

constexpr Color kWhite = Hex(0xFFFFFF);

// ---------------------------------------------------------------- shared figures

void Cloud(ShapePainter& p, Vec2 at, float size, Color color)
{
    // Three overlapping puffs on a flat base, with offsets and radii in multiples of the size. At
    // size 5 the left puff sits 6 units to the left with radius 4.5.
    p.Circle(at + Vec2{-1.2f, 0.f} * size, 0.9f * size, color);
    p.Circle(at + Vec2{0.1f, 0.35f} * size, 1.25f * size, color);
    p.Circle(at + Vec2{1.3f, 0.f} * size, 0.85f * size, color);
    p.RoundedBox(at + Vec2{0.05f, -0.35f} * size, Vec2{2.1f, 0.55f} * size, 0.55f * size, color);
}

// The base is the foot of the trunk. The crown reaches 1.25 + 0.6 = 1.85 sizes above it, so a tree
// of size 6 is about 11 units tall.
void Tree(ShapePainter& p, Vec2 base, float size)
{
    p.Box(base + Vec2{-0.12f, 0.f} * size, base + Vec2{0.12f, 0.9f} * size, Hex(0x6D4C41));
    p.Circle(base + Vec2{0.f, 1.25f} * size, 0.6f * size, Hex(0x2E7D32));
    p.Circle(base + Vec2{-0.15f, 1.4f} * size, 0.32f * size, Hex(0x43A047));
}

void Flower(ShapePainter& p, Vec2 at, float size, Color petals, Color heart)
{
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up and the others follow at 72 degrees. Petals reach
        // 0.55 + 0.42 = 0.97 of the size, so the size is close to the flower's radius.
        const float a = kPi / 2.f + 2.f * kPi * static_cast<float>(i) / 5.f;
        p.Circle(at + Vec2{std::cos(a), std::sin(a)} * size * 0.55f, size * 0.42f, petals);
    }
    // Painted after the petals to cover the place where they meet.
    p.Circle(at, size * 0.36f, heart);
}

// Samples a sine every 1.5 units. The length is one full period and the phase a fraction of it.
// The default range overshoots the picture by 2 on both sides, so the ends of the stroke stay out
// of sight.
std::vector<Vec2> Wave(float y, float amplitude, float length, float phase, float x0 = -2.f, float x1 = 102.f)
{
    std::vector<Vec2> points;
    for (float x = x0; x <= x1; x += 1.5f) points.push_back({x, y + amplitude * std::sin((x / length + phase) * 2.f * kPi)});
    return points;
}

// The line beside a path at `offset` (left is positive).
std::vector<Vec2> Beside(const std::vector<Vec2>& path, float offset)
{
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The direction at a point comes from its two neighbours, which smooths the corners; at
        // either end the point itself stands in for the missing one.
        const Vec2 a = path[i == 0 ? 0 : i - 1], b = path[i + 1 < path.size() ? i + 1 : i];
        Vec2 d = b - a;
        const float len = glm::length(d);
        // Neighbours on the same spot give no direction; pointing right then avoids a division by
        // zero.
        d = len > 0.f ? d / len : Vec2{1.f, 0.f};
        // A quarter turn to the left: heading right, (1, 0) becomes (0, 1), which is up.
        out.push_back(path[i] + Vec2{-d.y, d.x} * offset);
    }
    return out;
}

// A railway seen from above: sleepers across, two rails along.
void Track(ShapePainter& p, const std::vector<Vec2>& path)
{
    p.Stroke(path, 7.f, Hex(0x8D6E63));
    float run = 0.f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Sleepers are spaced by distance travelled, not by point, so tracks sampled at different
        // densities look alike. One falls at the first point 3.2 units or more after the last.
        run += glm::length(path[i] - path[i - 1]);
        if (run < 3.2f) continue;
        run = 0.f;
        // This segment has a length, since the run was below 3.2 before it was added; normalize
        // would otherwise divide by zero.
        Vec2 d = glm::normalize(path[i] - path[i - 1]);
        const Vec2 n{-d.y, d.x};
        // Sleepers are 8.4 units long and stick out of the 7-wide bed by 0.7 on each side.
        const std::array<Vec2, 2> sleeper{path[i] - n * 4.2f, path[i] + n * 4.2f};
        p.Stroke(sleeper, 1.4f, Hex(0x5D4037));
    }
    // The rails come after the sleepers so that they lie on top.
    p.Stroke(Beside(path, 2.1f), 1.1f, Hex(0xCFD8DC));
    p.Stroke(Beside(path, -2.1f), 1.1f, Hex(0xCFD8DC));
}

// Centre 50 and half size 50 take in the whole picture, leaving only the corners to cut. Scenes
// call it last, so it also trims shapes that run over the edge.
void RoundCard(ShapePainter& p) { p.ClipToRoundedBox({50.f, 50.f}, {50.f, 50.f}, 7.f); }

// ---------------------------------------------------------------- Harbor Hop

void HarborArt(ShapePainter& p)
{
    p.VerticalGradient(46.f, Hex(0xE1F5FE), 100.f, Hex(0x4FC3F7));
    p.Circle({78.f, 80.f}, 13.f, Hex(0xFFF59D, 0.45f));
    p.Circle({78.f, 80.f}, 8.5f, Hex(0xFFEE58));
    Cloud(p, {24.f, 82.f}, 5.f, kWhite);
    Cloud(p, {56.f, 91.f}, 3.2f, Hex(0xFFFFFF, 0.9f));
    p.Ellipse({12.f, 47.f}, {22.f, 6.f}, Hex(0x66BB6A));
    p.Ellipse({90.f, 47.f}, {16.f, 6.f}, Hex(0x4CAF50));
    // The lighthouse on the far island.
    const std::array<Vec2, 4> tower{Vec2{86.f, 49.f}, Vec2{94.f, 49.f}, Vec2{92.5f, 70.f}, Vec2{87.5f, 70.f}};
    p.Polygon(tower, kWhite);
    for (float y : {53.f, 61.f}) {
        // The tower narrows by 1.5 on each side over its height of 21, and the bands follow it: at
        // y 53 the inset is 4 / 21 * 1.5, about 0.29.
        const float inset = (y - 49.f) / 21.f * 1.5f;
        const std::array<Vec2, 4> band{Vec2{86.f + inset, y}, Vec2{94.f - inset, y}, Vec2{93.8f - inset - 0.6f, y + 4.f},
                                       Vec2{86.2f + inset + 0.6f, y + 4.f}};
        p.Polygon(band, Hex(0xE53935));
    }
    p.Box({87.5f, 70.f}, {92.5f, 74.f}, Hex(0xFFEB3B));
    const std::array<Vec2, 3> roof{Vec2{86.f, 74.f}, Vec2{94.f, 74.f}, Vec2{90.f, 79.f}};
    p.Polygon(roof, Hex(0xE53935));
    // The sea and its waves.
    p.Box({0.f, 0.f}, {100.f, 46.f}, Hex(0x29B6F6));
    // A translucent darker layer makes the nearer water look deeper while the first blue still
    // shows through.
    p.Box({0.f, 0.f}, {100.f, 28.f}, Hex(0x0288D1, 0.55f));
    // The phase depends on y so that crests do not line up: y 41 starts 0.87 into a period and y
    // 33 starts 0.31 in.
    for (float y : {41.f, 33.f, 24.f, 14.f, 5.f}) p.Stroke(Wave(y, 1.1f, 14.f, y * 0.07f), 1.1f, Hex(0xFFFFFF, 0.45f));
    // The dock on the left.
    for (float x : {4.f, 16.f, 28.f}) p.Box({x, 12.f}, {x + 3.f, 27.f}, Hex(0x5D4037));
    // The deck overlaps the tops of the posts by 1 unit and is painted after them, which hides the
    // joint.
    p.Box({0.f, 26.f}, {36.f, 31.f}, Hex(0x8D6E63));
    for (float x = 5.f; x < 36.f; x += 5.f) {
        const std::array<Vec2, 2> seam{Vec2{x, 26.5f}, Vec2{x, 30.5f}};
        p.Stroke(seam, 0.5f, Hex(0x6D4C41));
    }
    p.Circle({70.f, 12.f}, 3.f, Hex(0xE53935));
    p.Box({67.f, 11.f}, {73.f, 12.5f}, kWhite);
    RoundCard(p);
}

void HarborHero(ShapePainter& p)
{
    // Foam at the waterline, painted first so the hull covers its middle.
    p.Ellipse({50.f, 22.f}, {40.f, 3.5f}, Hex(0xFFFFFF, 0.55f));
    const std::array<Vec2, 3> jib{Vec2{55.f, 82.f}, Vec2{55.f, 46.f}, Vec2{32.f, 46.f}};
    p.Polygon(jib, Hex(0xFFE082));
    p.Box({55.5f, 40.f}, {58.5f, 90.f}, Hex(0x6D4C41));
    const std::array<Vec2, 3> sail{Vec2{60.f, 88.f}, Vec2{60.f, 45.f}, Vec2{88.f, 45.f}};
    p.Polygon(sail, Hex(0xFFFDE7));
    const std::array<Vec2, 3> flag{Vec2{58.f, 90.f}, Vec2{58.f, 97.f}, Vec2{70.f, 93.5f}};
    p.Polygon(flag, Hex(0xFFCA28));
    p.RoundedBox({36.f, 46.f}, {11.f, 7.f}, 2.f, kWhite);
    p.Circle({31.f, 47.f}, 2.2f, Hex(0x4FC3F7));
    p.Circle({39.f, 47.f}, 2.2f, Hex(0x4FC3F7));
    const std::array<Vec2, 4> hull{Vec2{8.f, 40.f}, Vec2{92.f, 40.f}, Vec2{78.f, 21.f}, Vec2{22.f, 21.f}};
    p.Polygon(hull, Hex(0xE53935));
    // The corners follow the slanted hull: at y 36 its left side stands at 8 + 14 * 4 / 19, about
    // 11. Reshaping the hull means working these out again.
    const std::array<Vec2, 4> stripe{Vec2{11.f, 36.f}, Vec2{89.f, 36.f}, Vec2{87.f, 33.f}, Vec2{13.f, 33.f}};
    p.Polygon(stripe, kWhite);
}

// ---------------------------------------------------------------- Bloom Blocks

Vec2 BloomCell(int column, int row)
{
    // Centre of a cell, with rows counted from the bottom. Centres run 20.25, 39.75, 59.25, 78.75;
    // tiles 17.2 wide on a step of 19.5 leave gaps of 2.3.
    return {20.25f + 19.5f * static_cast<float>(column), 20.25f + 19.5f * static_cast<float>(row)};
}

void BloomTile(ShapePainter& p, Vec2 at, float half)
{
    // A darker copy set 0.9 lower shows as the tile's thick lower edge.
    p.RoundedBox(at + Vec2{0.f, -0.9f}, Vec2{half}, half * 0.3f, Hex(0xBCAAA4));
    p.RoundedBox(at, Vec2{half}, half * 0.3f, Hex(0xFFF8E1));
}

void BloomArt(ShapePainter& p)
{
    p.VerticalGradient(0.f, Hex(0x558B2F), 100.f, Hex(0xAED581));
    for (int i = 0; i < 14; ++i) {
        // Steps of 37 and 53 wrapped at 100 scatter the dots without a random source, so the
        // picture comes out the same each time. Dot 3 lands at 11, 59.
        const float x = std::fmod(static_cast<float>(i) * 37.f, 100.f), y = std::fmod(static_cast<float>(i) * 53.f, 100.f);
        p.Circle({x, y}, 1.2f, Hex(0xDCEDC8, 0.6f));
    }
    p.RoundedBox({50.f, 50.f}, {42.f, 42.f}, 6.f, Hex(0x6D4C41));
    p.RoundedBox({50.f, 50.f}, {39.5f, 39.5f}, 4.f, Hex(0x8D6E63));
    const std::array<Color, 4> petals{Hex(0xEC407A), Hex(0xFFCA28), Hex(0xAB47BC), Hex(0xFF7043)};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // The two empty cells are centred on x 69 and y 39.75, which is the heroAnchor of
            // BloomBlocks in the table. Moving the gap or the grid means changing that entry too.
            if (row == 1 && column >= 2) continue;  // the gap the hero slides in
            const Vec2 at = BloomCell(column, row);
            BloomTile(p, at, 8.6f);
            // Spreads the fillings without an obvious pattern: row 0 gives 0, 3, 2, 1, which is
            // flower, bare tile, flower, sprout.
            const int kind = (row * 5 + column * 3) % 4;
            if (kind == 0 || kind == 2) {
                p.Ellipse(at + Vec2{-3.f, -3.f}, {3.f, 1.6f}, Hex(0x66BB6A));
                Flower(p, at + Vec2{0.5f, 1.f}, 5.f, petals[static_cast<std::size_t>((row + column) % 4)], Hex(0xFFF59D));
            } else if (kind == 1) {
                const std::array<Vec2, 3> sprout{at + Vec2{0.f, -4.f}, at + Vec2{0.f, 1.f}, at + Vec2{2.5f, 3.5f}};
                p.Stroke(sprout, 1.3f, Hex(0x43A047));
                p.Ellipse(at + Vec2{-2.2f, 1.5f}, {2.4f, 1.3f}, Hex(0x66BB6A));
            }
        }
    RoundCard(p);
}

void BloomHero(ShapePainter& p)
{
    // The tile takes 80 of the 100 units. At the table's heroSize of 0.215 that is 17.2 art units,
    // exactly the width of the tiles on the board, so the hero looks like one of them.
    BloomTile(p, {50.f, 50.f}, 40.f);
    p.Ellipse({34.f, 34.f}, {13.f, 6.f}, Hex(0x66BB6A));
    p.Ellipse({64.f, 30.f}, {11.f, 5.f}, Hex(0x43A047));
    Flower(p, {52.f, 56.f}, 26.f, Hex(0xEC407A), Hex(0xFFCA28));
    p.Circle({47.f, 61.f}, 3.f, Hex(0xFFFDE7, 0.8f));
}

// ---------------------------------------------------------------- Tiny Train Tangle

std::vector<Vec2> Curve(const std::function<Vec2(float)>& at, int steps = 90)
{
    std::vector<Vec2> points;
    // Both ends are included, so 90 steps give 91 points. The step count is a divisor and must be
    // above zero.
    for (int i = 0; i <= steps; ++i) points.push_back(at(static_cast<float>(i) / static_cast<float>(steps)));
    return points;
}

void TrainArt(ShapePainter& p)
{
    p.VerticalGradient(30.f, Hex(0xDCEDC8), 100.f, Hex(0x81D4FA));
    Cloud(p, {74.f, 88.f}, 4.f, kWhite);
    p.Ellipse({20.f, 40.f}, {40.f, 22.f}, Hex(0x9CCC65));
    p.Ellipse({82.f, 36.f}, {38.f, 20.f}, Hex(0x8BC34A));
    p.Box({0.f, 0.f}, {100.f, 32.f}, Hex(0x7CB342));
    // Tangled tracks over the hills.
    Track(p, Curve([](float t) { return Vec2{-5.f + 110.f * t, 48.f + 10.f * std::sin(t * 2.f * kPi * 1.2f)}; }));
    Track(p, Curve([](float t) {
              const float a = t * 2.f * kPi;
              // The height swings twice for each sideways swing, which draws a figure eight lying
              // on its side that crosses itself at 50, 44. The values at t 0 and t 1 agree, so the
              // loop closes.
              return Vec2{50.f + 24.f * std::sin(a), 44.f + 12.f * std::sin(2.f * a)};
          }));
    Tree(p, {10.f, 56.f}, 6.f);
    Tree(p, {88.f, 54.f}, 7.f);
    Tree(p, {64.f, 62.f}, 4.5f);
    // The station.
    p.Box({30.f, 60.f}, {44.f, 70.f}, Hex(0xFFF3E0));
    const std::array<Vec2, 3> roof{Vec2{28.f, 70.f}, Vec2{46.f, 70.f}, Vec2{37.f, 77.f}};
    p.Polygon(roof, Hex(0xE53935));
    p.Box({35.5f, 60.f}, {38.5f, 66.f}, Hex(0x6D4C41));
    // The line the train runs on, seen from the side.
    p.Box({0.f, 14.f}, {100.f, 16.f}, Hex(0x78909C));
    for (float x = 1.f; x < 100.f; x += 4.f) p.Box({x, 11.5f}, {x + 2.f, 14.f}, Hex(0x6D4C41));
    RoundCard(p);
}

void TrainHero(ShapePainter& p)
{
    for (auto [x, y, r] : {std::array{30.f, 80.f, 5.f}, std::array{24.f, 88.f, 6.5f}, std::array{16.f, 95.f, 4.5f}})
        p.Circle({x, y}, r, Hex(0xFFFFFF, 0.85f));
    p.Box({26.f, 58.f}, {34.f, 76.f}, Hex(0x37474F));
    p.RoundedBox({30.f, 76.f}, {6.f, 2.5f}, 1.f, Hex(0x263238));
    p.RoundedBox({42.f, 50.f}, {30.f, 11.f}, 5.f, Hex(0xE53935));
    p.RoundedBox({70.f, 60.f}, {13.f, 21.f}, 3.f, Hex(0xC62828));
    p.RoundedBox({70.f, 84.f}, {16.f, 3.f}, 1.5f, Hex(0x263238));
    p.RoundedBox({70.f, 66.f}, {7.f, 7.f}, 2.f, Hex(0xFFF59D));
    p.Box({12.f, 50.f}, {60.f, 53.f}, Hex(0xFFCA28));
    const std::array<Vec2, 3> catcher{Vec2{12.f, 40.f}, Vec2{12.f, 28.f}, Vec2{0.f, 28.f}};
    p.Polygon(catcher, Hex(0x455A64));
    p.Box({8.f, 34.f}, {86.f, 40.f}, Hex(0x37474F));
    for (auto [x, r] : {std::array{22.f, 8.f}, std::array{44.f, 8.f}, std::array{72.f, 11.f}}) {
        // The centre rises with the radius, 28 for radius 8 and 31 for radius 11, so the wheels
        // all touch y 20. With the table's anchor of 0.262 and size of 0.34 that lands at 26.2 -
        // 30 * 0.34 = 16, the top of the rail in TrainArt. Changing any of these lifts the train
        // or sinks it.
        p.Circle({x, 28.f + (r - 8.f)}, r, Hex(0x263238));
        p.Circle({x, 28.f + (r - 8.f)}, r * 0.45f, Hex(0xB0BEC5));
    }
}

// ---------------------------------------------------------------- Cloud Bakery

void BakeryArt(ShapePainter& p)
{
    p.VerticalGradient(20.f, Hex(0xF8BBD0), 100.f, Hex(0x9575CD));
    for (int i = 0; i < 9; ++i) {
        // Wrapping at 96 and adding 2 keeps the stars off the side edges. Star 3 goes to 98 - 96 +
        // 2 = 4. The heights alternate between 62 and 79.
        const Vec2 at{std::fmod(11.f + static_cast<float>(i) * 29.f, 96.f) + 2.f,
                      62.f + std::fmod(static_cast<float>(i) * 17.f, 34.f)};
        p.Star(at, 1.6f, 0.7f, Hex(0xFFFFFF, 0.8f));
    }
    p.Circle({80.f, 82.f}, 8.f, Hex(0xFFF9C4));
    // Covers part of the moon to leave a crescent. Its colour is close to the sky at that height,
    // so a change to the gradient needs a matching change here.
    p.Circle({84.f, 85.f}, 7.f, Hex(0xA988D6));
    const std::array<Color, 5> bands{Hex(0xEF5350, 0.5f), Hex(0xFFA726, 0.5f), Hex(0xFFEE58, 0.5f), Hex(0x66BB6A, 0.5f),
                                     Hex(0x42A5F5, 0.5f)};
    // The radius shrinks by the ring's own width, 58, 55, 52 and so on, so the bands touch without
    // gap or overlap. The centre lies low enough for the cloud floor to hide the bottom of the
    // rings.
    for (std::size_t i = 0; i < bands.size(); ++i) p.Ring({50.f, 8.f}, 58.f - 3.f * static_cast<float>(i), 3.f, bands[i]);
    Cloud(p, {18.f, 60.f}, 3.5f, Hex(0xFFFFFF, 0.85f));
    // The cloud floor.
    for (int i = 0; i < 8; ++i) {
        const float x = -4.f + static_cast<float>(i) * 15.f;
        // The sine gives the puffs uneven heights. They are 15 apart with radius 11, so neighbours
        // overlap, and the box painted next fills in beneath them.
        p.Circle({x, 18.f + 5.f * std::sin(static_cast<float>(i) * 1.7f)}, 11.f, Hex(0xFCE4EC));
    }
    p.Box({0.f, 0.f}, {100.f, 16.f}, Hex(0xFCE4EC));
    for (int i = 0; i < 7; ++i) p.Circle({4.f + static_cast<float>(i) * 16.f, 6.f}, 8.f, kWhite);
    RoundCard(p);
}

void Drips(ShapePainter& p, float left, float right, float y, Color color)
{
    p.Box({left, y - 2.f}, {right, y + 1.f}, color);
    int i = 0;
    // Drops hang every 6 units, large and small in turn. Between 16 and 84 they run from x 19 to
    // 79, which makes eleven.
    for (float x = left + 3.f; x < right - 1.f; x += 6.f, ++i) p.Circle({x, y - 2.f}, i % 2 == 0 ? 3.f : 2.f, color);
}

void BakeryHero(ShapePainter& p)
{
    p.Ellipse({50.f, 14.f}, {44.f, 8.f}, kWhite);
    p.Circle({18.f, 16.f}, 8.f, kWhite);
    p.Circle({82.f, 16.f}, 8.f, kWhite);
    // The tiers stack without gaps, 19 to 41, 41 to 61 and 61 to 77, and the icing of each goes
    // one unit below its top. Changing the height of a tier means moving what stands on it.
    p.RoundedBox({50.f, 30.f}, {34.f, 11.f}, 4.f, Hex(0x8D6E63));
    Drips(p, 16.f, 84.f, 40.f, Hex(0xF48FB1));
    p.RoundedBox({50.f, 51.f}, {26.f, 10.f}, 4.f, Hex(0xFFE0B2));
    Drips(p, 24.f, 76.f, 60.f, Hex(0xEC407A));
    p.RoundedBox({50.f, 69.f}, {18.f, 8.f}, 4.f, Hex(0xF48FB1));
    Drips(p, 32.f, 68.f, 76.f, kWhite);
    const std::array<Vec2, 3> stem{Vec2{50.f, 82.f}, Vec2{52.f, 88.f}, Vec2{57.f, 92.f}};
    p.Stroke(stem, 1.5f, Hex(0x558B2F));
    p.Circle({50.f, 82.f}, 5.f, Hex(0xE53935));
    p.Circle({48.5f, 83.5f}, 1.5f, Hex(0xFFFFFF, 0.8f));
    const std::array<Color, 3> sprinkles{Hex(0xFFEB3B), Hex(0x4FC3F7), kWhite};
    for (int i = 0; i < 9; ++i) {
        // Height and colour both depend on i % 3, so each colour keeps to its own line at y 27, 30
        // or 33. The last sprinkle lands at x 76.
        const Vec2 at{24.f + static_cast<float>(i) * 6.5f, 27.f + static_cast<float>(i % 3) * 3.f};
        p.RoundedBox(at, {1.6f, 0.6f}, 0.6f, sprinkles[static_cast<std::size_t>(i % 3)], static_cast<float>(i) * 40.f);
    }
}

// ---------------------------------------------------------------- Marble Meadow

void MarbleArt(ShapePainter& p)
{
    p.Fill(Hex(0x9CCC65));
    for (int i = 0; i < 30; ++i) {
        // 41 and 23 share no factor with 100, so no two of the 30 tufts get the same x or the same
        // y.
        const Vec2 at{std::fmod(static_cast<float>(i) * 41.f + 7.f, 100.f), std::fmod(static_cast<float>(i) * 23.f + 3.f, 100.f)};
        const std::array<Vec2, 3> tuft{at + Vec2{-1.f, 0.f}, at + Vec2{0.f, 2.f}, at + Vec2{1.f, 0.f}};
        p.Stroke(tuft, 0.7f, Hex(0x689F38));
    }
    const std::vector<Vec2> maze{{8.f, 92.f},  {8.f, 70.f},  {42.f, 70.f}, {42.f, 52.f}, {14.f, 52.f}, {14.f, 14.f},
                                 {54.f, 14.f}, {54.f, 34.f}, {86.f, 34.f}, {86.f, 84.f}, {62.f, 84.f}};
    p.Stroke(maze, 14.f, Hex(0x558B2F));
    // The lighter stroke is 4 units narrower than the one beneath it, which leaves a wall 2 units
    // thick on each side.
    p.Stroke(maze, 10.f, Hex(0xF1F8E9));
    const std::vector<Vec2> branch{{42.f, 52.f}, {70.f, 52.f}, {70.f, 66.f}};
    p.Stroke(branch, 14.f, Hex(0x558B2F));
    p.Stroke(branch, 10.f, Hex(0xF1F8E9));
    // The branch's dark wall ran across the main path where the two meet at 42, 52. Painting the
    // main floor once more opens the junction.
    p.Stroke(maze, 10.f, Hex(0xF1F8E9));
    // The third number picks the petals, 0 white, 1 yellow, 2 pink. It is a float because an array
    // holds a single type.
    for (auto [x, y, c] : {std::array{22.f, 90.f, 0.f}, std::array{94.f, 10.f, 1.f}, std::array{30.f, 34.f, 2.f},
                           std::array{70.f, 94.f, 0.f}, std::array{96.f, 58.f, 2.f}})
        Flower(p, {x, y}, 2.5f, c == 0.f ? kWhite : (c == 1.f ? Hex(0xFFEB3B) : Hex(0xF48FB1)), Hex(0xFFCA28));
    // The goal.
    p.Circle({62.f, 84.f}, 4.f, Hex(0x33691E));
    const std::array<Vec2, 2> pole{Vec2{63.f, 84.f}, Vec2{63.f, 96.f}};
    p.Stroke(pole, 0.9f, Hex(0x5D4037));
    const std::array<Vec2, 3> flag{Vec2{63.f, 96.f}, Vec2{63.f, 90.f}, Vec2{71.f, 93.f}};
    p.Polygon(flag, Hex(0xE53935));
    // Marbles already home and on their way.
    for (auto [x, y, c] : {std::array{8.f, 88.f, 0.f}, std::array{86.f, 50.f, 1.f}}) {
        p.Circle({x, y}, 3.2f, c == 0.f ? Hex(0xE53935) : Hex(0xFFB300));
        p.Circle({x - 1.f, y + 1.f}, 1.f, Hex(0xFFFFFF, 0.8f));
    }
    RoundCard(p);
}

void MarbleHero(ShapePainter& p)
{
    p.Ellipse({50.f, 9.f}, {30.f, 4.f}, Hex(0x000000, 0.18f));
    // At the table's size of 0.12 the radius of 40 becomes 4.8 art units, which just fits the
    // 10-wide path. The anchor 0.34, 0.145 rests the marble on the path's run along y 14.
    p.Circle({50.f, 50.f}, 40.f, Hex(0x1E88E5));
    p.Stroke(Curve([](float t) {
                 // The stripe widens as it turns: its radius grows from 26 * 0.6 = 15.6 to 26 over
                 // 2.6 radians.
                 const float a = -0.6f + 2.6f * t;
                 return Vec2{50.f + 26.f * std::cos(a) * (0.6f + 0.4f * t), 50.f + 26.f * std::sin(a) * (0.6f + 0.4f * t)};
             }),
             7.f, Hex(0x64B5F6));
    p.Stroke(Curve([](float t) { return Vec2{30.f + 40.f * t, 36.f + 8.f * std::sin(t * kPi * 2.f)}; }), 5.f, Hex(0xFFCA28));
    p.Ring({50.f, 50.f}, 38.f, 4.f, Hex(0x0D47A1, 0.45f));
    p.Circle({36.f, 64.f}, 9.f, Hex(0xFFFFFF, 0.75f));
    p.Circle({60.f, 72.f}, 3.f, Hex(0xFFFFFF, 0.5f));
}

// ---------------------------------------------------------------- Paper Pilots

void PilotsArt(ShapePainter& p)
{
    p.VerticalGradient(20.f, Hex(0xE3F2FD), 100.f, Hex(0x42A5F5));
    Cloud(p, {20.f, 80.f}, 4.5f, kWhite);
    Cloud(p, {78.f, 66.f}, 3.5f, Hex(0xFFFFFF, 0.9f));
    Cloud(p, {50.f, 94.f}, 2.5f, Hex(0xFFFFFF, 0.8f));
    p.Ellipse({25.f, 2.f}, {50.f, 22.f}, Hex(0x81C784));
    p.Ellipse({85.f, 0.f}, {40.f, 26.f}, Hex(0x66BB6A));
    // The landing target.
    const Vec2 target{70.f, 16.f};
    // Painted from the largest to the smallest, so a band 4.25 wide stays visible of each. Heights
    // of 0.32 of the width make the target seem to lie on the ground.
    for (auto [rx, c] : {std::array{17.f, 0.f}, std::array{12.75f, 1.f}, std::array{8.5f, 0.f}, std::array{4.25f, 1.f}})
        p.Ellipse(target, {rx, rx * 0.32f}, c == 0.f ? Hex(0xE53935) : kWhite);
    // The flight path, dashed.
    const auto path = Curve([](float t) { return Vec2{6.f + 62.f * t, 70.f - 52.f * t + 18.f * std::sin(t * kPi)}; }, 60);
    // Draws two steps and skips two. The bound keeps path[i + 2] inside the 61 points, so the last
    // of the fifteen dashes runs from point 56 to 58.
    for (std::size_t i = 0; i + 2 < path.size(); i += 4) {
        const std::array<Vec2, 2> dash{path[i], path[i + 2]};
        p.Stroke(dash, 1.1f, Hex(0xFFFFFF, 0.85f));
    }
    RoundCard(p);
}

void PilotsHero(ShapePainter& p)
{
    const std::array<Vec2, 3> top{Vec2{6.f, 58.f}, Vec2{94.f, 62.f}, Vec2{30.f, 46.f}};
    const std::array<Vec2, 3> under{Vec2{30.f, 46.f}, Vec2{94.f, 62.f}, Vec2{40.f, 32.f}};
    const std::array<Vec2, 3> keel{Vec2{40.f, 32.f}, Vec2{94.f, 62.f}, Vec2{47.f, 42.f}};
    // The three faces share the nose at 94, 62. The lower face goes first and the keel last, so
    // the paper seems to fold towards the viewer.
    p.Polygon(under, Hex(0xB0BEC5));
    p.Polygon(top, kWhite);
    p.Polygon(keel, Hex(0x78909C));
    const std::array<Vec2, 2> fold{Vec2{30.f, 46.f}, Vec2{94.f, 62.f}};
    p.Stroke(fold, 0.8f, Hex(0x90A4AE));
    const std::array<Vec2, 3> stripe{Vec2{20.f, 55.5f}, Vec2{26.f, 55.8f}, Vec2{24.f, 51.f}};
    p.Polygon(stripe, Hex(0xFB8C00));
}

// ---------------------------------------------------------------- the table

struct Painting {
    // Both painters work in the same 100-unit square. The art ends with rounded corners, while the
    // hero keeps its own outline.
    std::function<void(ShapePainter&)> art;
    std::function<void(ShapePainter&)> hero;
    // Where the hero's centre rests on the art, as fractions from the lower left corner; it has to
    // agree with the scene painted there.
    Vec2 heroAnchor;
    // The side of the hero's picture as a share of the art's side, empty margins included.
    float heroSize;
    // How much of the icon's side the hero's picture takes.
    float iconHeroScale;
};

const Painting& PaintingOf(const std::string& id)
{
    // Static, because the painters made in PicturesOf keep references to these entries and may run
    // long after the call.
    static const std::map<std::string, Painting> paintings{
        {"HarborHop", {HarborArt, HarborHero, {0.62f, 0.33f}, 0.46f, 0.8f}},
        {"BloomBlocks", {BloomArt, BloomHero, {0.69f, 0.3975f}, 0.215f, 0.8f}},
        {"TrainTangle", {TrainArt, TrainHero, {0.5f, 0.262f}, 0.34f, 0.8f}},
        {"CloudBakery", {BakeryArt, BakeryHero, {0.5f, 0.34f}, 0.5f, 0.8f}},
        {"MarbleMeadow", {MarbleArt, MarbleHero, {0.34f, 0.145f}, 0.12f, 0.72f}},
        {"PaperPilots", {PilotsArt, PilotsHero, {0.42f, 0.6f}, 0.3f, 0.85f}},
    };
    // An unknown id still gets a complete ad: the harbour scene with its boat in the middle.
    static const Painting none{HarborArt, HarborHero, {0.5f, 0.5f}, 0.4f, 0.8f};
    const auto found = paintings.find(id);
    return found != paintings.end() ? found->second : none;
}

ui::Sprite Register(const std::string& path, const TextureRef& texture)
{
    // The sprite carries only a name and a size, so the name must be the same path the texture is
    // added under.
    TextureCache::Add(path, texture);
    ui::Sprite sprite;
    sprite.name = path;
    sprite.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return sprite;
}

struct Painted {
    TextureRef art, hero, icon;
    HouseAdPictures pictures;
};

}  // namespace

const HouseAdPictures& PicturesOf(const HouseAd& ad)
{
    // The returned reference points into this map. A std::map leaves its entries in place when
    // others are added, so pictures handed out earlier stay valid; a container that moves its
    // entries would break that.
    static std::map<std::string, Painted> cache;
    // The first call for an id creates an empty entry, and the missing art texture below marks it
    // as still to be made.
    Painted& painted = cache[ad.id];
    const Painting& painting = PaintingOf(ad.id);
    if (!painted.art) {
        // Painted when first drawn: a headless run never paints them, a window keeps only the
        // GPU's copies. The painting entries live for good; the ad's colours are copied.
        painted.art = ShapePainter::Painted("Ads/" + ad.id + "/Art", kArtPixels, kArtPixels, 100.f,
                                            [&painting](ShapePainter& art) { painting.art(art); });
        painted.hero = ShapePainter::Painted("Ads/" + ad.id + "/Hero", kHeroPixels, kHeroPixels, 100.f,
                                             [&painting](ShapePainter& hero) { painting.hero(hero); });
        painted.icon = ShapePainter::Painted("Ads/" + ad.id + "/Icon", kIconPixels, kIconPixels, 100.f,
                                             [&painting, bottom = ad.backdropBottom, top = ad.backdropTop](ShapePainter& icon) {
                                                 // The gradient runs from the backdrop's lower colour
                                                 // to its upper one, so the icon matches the overlay
                                                 // behind the card.
                                                 icon.VerticalGradient(0.f, bottom, 100.f, top);
                                                 icon.Circle({50.f, 50.f}, 38.f, Hex(0xFFFFFF, 0.14f));
                                                 const float s = painting.iconHeroScale;
                                                 // Shifts by what the scale leaves over, halved, to
                                                 // keep the hero centred: 0.8 gives an offset of 10,
                                                 // so the hero spans 10 to 90.
                                                 icon.Place(Vec2{50.f} - Vec2{50.f} * s, s);
                                                 painting.hero(icon);
                                                 // Back to the full square before the clip; with the
                                                 // hero's placement still on, the corners would be
                                                 // cut around the smaller area.
                                                 icon.ResetPlacement();
                                                 icon.ClipToRoundedBox({50.f, 50.f}, {50.f, 50.f}, 22.f);
                                             });
    }
    // Registered every time: the texture cache may have been cleared since they were painted.
    painted.pictures.art = Register("Ads/" + ad.id + "/Art", painted.art);
    painted.pictures.hero = Register("Ads/" + ad.id + "/Hero", painted.hero);
    painted.pictures.icon = Register("Ads/" + ad.id + "/Icon", painted.icon);
    painted.pictures.heroAnchor = painting.heroAnchor;
    painted.pictures.heroSize = painting.heroSize;
    return painted.pictures;
}

}  // namespace engine::ads
