/*
 * Draws the icons in code, one function per picture, on a canvas measured in pixels with y growing
 * downwards. DrawIcon looks the file name up in kRecipes, runs the matching function on a fresh
 * canvas and returns its RGBA bytes. The small helpers wrap the distance functions of Canvas as
 * Shape objects, and each picture starts with Background. Every picture is painted back to front,
 * so moving a call up or down changes what covers what.
 */
#include "tools/promo/IconArt.h"

#include <array>
#include <cmath>

#include "tools/promo/Canvas.h"

namespace promo {
namespace {

constexpr float kSize = float(kIconSize);
constexpr float kCentre = kSize / 2;
constexpr float kTileRadius = 56;
constexpr float kPi = 3.14159265f;

// Half size equals centre, so the tile touches all four sides of the canvas and only its corners
// stay transparent.
float Tile(Vec2 p) { return Box(p, Vec2{kCentre}, Vec2{kCentre}, kTileRadius); }

// Keeps a shape inside the rounded tile.
Shape Clipped(Shape shape)
{
    // The shape is moved into the closure, so the result may outlive the argument.
    return [shape = std::move(shape)](Vec2 p) { return Intersect(shape(p), Tile(p)); };
}

template <std::size_t N>
Shape Poly(std::array<Vec2, N> corners)
{
    // The corners are captured by value: callers pass temporaries, and Polygon only views them
    // through a span.
    return [corners](Vec2 p) { return Polygon(p, corners); };
}

Shape Round(Vec2 centre, float radius)
{
    return [=](Vec2 p) { return Circle(p, centre, radius); };
}

Shape Rect(Vec2 centre, Vec2 half, float corner)
{
    return [=](Vec2 p) { return Box(p, centre, half, corner); };
}

Shape Stick(Vec2 a, Vec2 b, float radius)
{
    return [=](Vec2 p) { return Capsule(p, a, b, radius); };
}

// The rounded tile every icon stands on: a bright gradient with a soft sheen at the top.
void Background(Canvas& c, const Rgba& top, const Rgba& bottom)
{
    c.Fill(Tile, VerticalGradient(0, top, kSize, bottom));
    // The circle's centre lies above the canvas; its lower edge reaches y = 110 in the middle
    // column and curves up towards the sides.
    c.Fill(Clipped([](Vec2 p) { return Circle(p, Vec2{kCentre, -190}, 300); }), Rgba{1, 1, 1, 0.12f});
}

// A flat highlight that makes a ball read as glossy.
void Shine(Canvas& c, Vec2 centre, float radius)
{
    // Placed almost where Ball puts its light, so the two highlights agree.
    c.Fill(Round(centre + Vec2{-0.36f, -0.4f} * radius, radius * 0.24f), Rgba{1, 1, 1, 0.85f});
}

void HarborHop(Canvas& c)
{
    Background(c, Hex(0x81D4FA), Hex(0x4FC3F7));
    c.Fill(Round({196, 62}, 24), Hex(0xFFCA28));
    // Wider than the sun and painted after it, so it adds a halo and also tints the disc a little.
    c.Fill(Round({196, 62}, 32), Hex(0xFFF59D, 0.35f));

    const auto wave = [](float base, float height, float phase) {
        // A height difference rather than a true distance: negative everywhere below the curve, so
        // the water fills down to the tile's edge. The curve repeats every 64 pixels; base 176
        // with height 6 runs between y = 170 and 182.
        return Clipped([=](Vec2 p) { return (base + height * std::sin(p.x * 2 * kPi / 64 + phase)) - p.y; });
    };
    c.Fill(wave(176, 6, 0), Hex(0x29B6F6));

    const Shape hull = Poly<4>({{{44, 146}, {212, 146}, {186, 194}, {70, 194}}});
    c.Shadow(hull, {0, 6}, 0.25f);
    c.Fill(hull, Hex(0xE53935));
    // A band from y = 156 to 168, cut by the hull so that its ends follow the slanted sides.
    c.Fill([&](Vec2 p) { return Intersect(hull(p), std::abs(p.y - 162) - 6); }, Hex(0xFFFFFF));
    c.Fill(Round({86, 178}, 7), Hex(0xFFFFFF));
    c.Fill(Round({128, 178}, 7), Hex(0xFFFFFF));
    c.Fill(Round({170, 178}, 7), Hex(0xFFFFFF));

    c.Fill(Stick({128, 50}, {128, 146}, 4.5f), Hex(0x5D4037));
    const Shape mainSail = Poly<3>({{{138, 54}, {138, 136}, {200, 136}}});
    c.Shadow(mainSail, {3, 4}, 0.15f);
    c.Fill(mainSail, Hex(0xFFFFFF));
    const Shape foreSail = Poly<3>({{{118, 70}, {118, 136}, {66, 136}}});
    c.Shadow(foreSail, {-3, 4}, 0.15f);
    c.Fill(foreSail, Hex(0xFFCA28));
    c.Fill(Poly<3>({{{131, 42}, {154, 50}, {131, 58}}}), Hex(0xE53935));

    // The near waves come after the boat: this one's crests rise to y = 193, just over the hull's
    // bottom at 194, and its water hides the lower part of the hull's shadow.
    c.Fill(wave(200, 7, 1.6f), Hex(0x0288D1));
    c.Fill(wave(224, 6, 3.4f), Hex(0x0277BD));
}

void BloomBlocks(Canvas& c)
{
    Background(c, Hex(0xDCEDC8), Hex(0x8BC34A));
    struct Block {
        Vec2 centre;
        std::uint32_t tile, petal, heart;
    };
    const std::array<Block, 4> blocks{{
        {{78, 78}, 0xF48FB1, 0xFFFFFF, 0xFFB300},
        {{178, 78}, 0xFFF59D, 0xEC407A, 0xFFFFFF},
        {{78, 178}, 0x81D4FA, 0xFFCA28, 0xFB8C00},
        {{178, 178}, 0xFFCC80, 0xAB47BC, 0xFFF59D},
    }};
    for (const auto& b : blocks) {
        const Shape tile = Rect(b.centre, {44, 44}, 18);
        c.Shadow(tile, {0, 6}, 0.3f);
        // A quarter of white at the top edge, fading to the plain tile colour at the bottom.
        c.Fill(tile, VerticalGradient(b.centre.y - 44, Mix(Hex(b.tile), Hex(0xFFFFFF), 0.25f), b.centre.y + 44, Hex(b.tile)));
        for (int k = 0; k < 5; ++k) {
            // Petals stand 72 degrees apart, the first straight up because y grows downwards.
            // Their centres are about 20 pixels apart and their radius is 13, so neighbours
            // overlap; the heart goes on last to cover the middle.
            const float angle = -kPi / 2 + float(k) * 2 * kPi / 5;
            c.Fill(Round(b.centre + Vec2{std::cos(angle), std::sin(angle)} * 17.f, 13), Hex(b.petal));
        }
        c.Fill(Round(b.centre, 10), Hex(b.heart));
    }
}

void TinyTrainTangle(Canvas& c)
{
    Background(c, Hex(0xFFF176), Hex(0xFFB74D));
    // Two loops of track crossing behind the train: the tangle.
    const auto track = [&](Vec2 centre, float radius) {
        c.Fill(Clipped([=](Vec2 p) {
                   const Vec2 d = p - centre;
                   // Angle times radius is the length along the arc, so sleepers have the same
                   // spacing on both loops.
                   const float along = std::atan2(d.y, d.x) * radius;
                   // One sleeper, 6 pixels wide, every 14. The angle can be negative and fmod
                   // keeps the sign, so a thousand whole periods are added first; that makes the
                   // value positive without shifting the pattern.
                   const float sleeper = std::abs(std::fmod(along + 1000.f * 14.f, 14.f) - 7.f) - 3.f;
                   return Intersect(Ring(p, centre, radius, 15), sleeper);
               }),
               Hex(0xA1887F));
        // Two rails, 5 pixels wide and 9 to either side of the centre line, painted over the
        // sleepers.
        c.Fill(Clipped([=](Vec2 p) { return Union(Ring(p, centre, radius - 9, 2.5f), Ring(p, centre, radius + 9, 2.5f)); }),
               Hex(0x607D8B));
    };
    track({92, 196}, 70);
    track({176, 84}, 62);

    const Shape boiler = Rect({108, 150}, {48, 24}, 12);
    const Shape cabin = Rect({172, 130}, {28, 46}, 8);
    // One shadow for both parts: boiler and cabin overlap between x = 144 and 156, and two
    // separate shadows would darken that strip twice.
    c.Shadow([&](Vec2 p) { return Union(boiler(p), cabin(p)); }, {0, 8}, 0.25f);
    c.Fill(Rect({126, 176}, {70, 7}, 4), Hex(0x37474F));
    c.Fill(Poly<3>({{{62, 164}, {62, 186}, {38, 186}}}), Hex(0xFFCA28));
    c.Fill(boiler, Hex(0xE53935));
    // Two bands, 8 pixels wide, kept to the boiler's outline by the intersection.
    c.Fill([&](Vec2 p) { return Intersect(boiler(p), Union(std::abs(p.x - 96) - 4, std::abs(p.x - 126) - 4)); }, Hex(0xFFCA28));
    c.Fill(Rect({82, 118}, {10, 16}, 3), Hex(0x263238));
    c.Fill(Rect({82, 100}, {16, 6}, 3), Hex(0x263238));
    c.Fill(cabin, Hex(0x1E88E5));
    c.Fill(Rect({172, 82}, {36, 8}, 4), Hex(0x0D47A1));
    c.Fill(Rect({172, 118}, {14, 14}, 4), Hex(0xE3F2FD));
    for (const Vec2 wheel : {Vec2{84, 186}, Vec2{128, 186}}) {
        c.Fill(Round(wheel, 17), Hex(0x263238));
        c.Fill(Round(wheel, 6), Hex(0xCFD8DC));
    }
    c.Fill(Round({174, 182}, 21), Hex(0x263238));
    c.Fill(Round({174, 182}, 7), Hex(0xCFD8DC));
    // The puffs of smoke get smaller and fainter as they drift up and to the left.
    c.Fill(Round({66, 72}, 15), Hex(0xFFFFFF, 0.92f));
    c.Fill(Round({48, 50}, 11), Hex(0xFFFFFF, 0.85f));
    c.Fill(Round({38, 32}, 7), Hex(0xFFFFFF, 0.75f));
}

void CloudBakery(Canvas& c)
{
    Background(c, Hex(0x81D4FA), Hex(0xF48FB1));
    // Joined into one shape so that the shadow and the gradient run across it without seams where
    // the parts overlap.
    const Shape cloud = [](Vec2 p) {
        float d = Circle(p, {76, 190}, 36);
        d = Union(d, Circle(p, {128, 174}, 48));
        d = Union(d, Circle(p, {184, 192}, 34));
        return Union(d, Box(p, {128, 208}, {92, 18}, 18));
    };
    c.Shadow(cloud, {0, 6}, 0.15f);
    c.Fill(cloud, VerticalGradient(140, Hex(0xFFFFFF), 226, Hex(0xE1F5FE)));

    const Shape wrapper = Poly<4>({{{86, 122}, {170, 122}, {158, 184}, {98, 184}}});
    c.Shadow(wrapper, {0, 6}, 0.2f);
    c.Fill(wrapper, Hex(0x29B6F6));
    // Stripes 5 pixels wide every 16. Since 1000 is 62 and a half periods, they are centred on
    // multiples of 16, such as x = 96 and 112.
    c.Fill([&](Vec2 p) { return Intersect(wrapper(p), std::abs(std::fmod(p.x + 1000.f, 16.f) - 8.f) - 2.5f); },
           Hex(0x0288D1, 0.6f));

    const Shape frosting = [](Vec2 p) {
        float d = Circle(p, {96, 118}, 22);
        d = Union(d, Circle(p, {128, 108}, 30));
        d = Union(d, Circle(p, {160, 118}, 22));
        d = Union(d, Circle(p, {128, 80}, 20));
        return Union(d, Box(p, {128, 126}, {56, 10}, 8));
    };
    c.Shadow(frosting, {0, 4}, 0.15f);
    // The gradient spans the frosting exactly: the top circle begins at 80 - 20 = 60 and the bar
    // ends at 126 + 10 = 136.
    c.Fill(frosting, VerticalGradient(60, Hex(0xF8BBD0), 136, Hex(0xEC407A)));
    const std::array<std::pair<std::array<Vec2, 2>, std::uint32_t>, 6> sprinkles{{
        {{{{100, 110}, {106, 104}}}, 0xFFEB3B},
        {{{{120, 96}, {128, 98}}}, 0xFFFFFF},
        {{{{150, 104}, {154, 112}}}, 0x4FC3F7},
        {{{{136, 120}, {142, 116}}}, 0xFFEB3B},
        {{{{112, 124}, {118, 126}}}, 0x4FC3F7},
        {{{{164, 122}, {170, 118}}}, 0xFFFFFF},
    }};
    for (const auto& [ends, colour] : sprinkles) c.Fill(Stick(ends[0], ends[1], 2.5f), Hex(colour));
    c.Fill(Stick({130, 52}, {142, 34}, 2.5f), Hex(0x5D4037));
    c.Fill(Round({128, 56}, 13), Ball({128, 56}, 13, Hex(0xE53935)));
    Shine(c, {128, 56}, 13);
}

void MarbleMeadow(Canvas& c)
{
    Background(c, Hex(0xDCEDC8), Hex(0x7CB342));
    const std::array<Vec2, 6> path{{{28, 62}, {196, 62}, {196, 128}, {60, 128}, {60, 194}, {228, 194}}};
    const Shape lane = [&](Vec2 p) {
        // Starts larger than any distance on the canvas, so the first segment always replaces it.
        float d = 1e9f;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) d = Union(d, Capsule(p, path[i], path[i + 1], 20));
        return Intersect(d, Tile(p));
    };
    // Subtracting 5 widens the lane by 5 pixels on each side. This must be painted first, so that
    // the lane covers all but the rim.
    c.Fill([&](Vec2 p) { return lane(p) - 5; }, Hex(0x558B2F));
    c.Fill(lane, Hex(0xFFE0B2));
    for (const Vec2 flower : {Vec2{232, 96}, Vec2{24, 150}, Vec2{120, 95}, Vec2{140, 161}, Vec2{30, 226}}) {
        c.Fill(Round(flower, 6), Hex(0xFFFFFF));
        c.Fill(Round(flower, 2.5f), Hex(0xFFCA28));
    }
    struct Marble {
        Vec2 centre;
        std::uint32_t colour;
    };
    // Each centre lies on a straight stretch of the path. The radius of 27 exceeds the lane's half
    // width of 20, so a marble overhangs it by 7 pixels on each side.
    for (const Marble& m : {Marble{{84, 62}, 0x1E88E5}, Marble{{160, 128}, 0xE53935}, Marble{{120, 194}, 0xFDD835}}) {
        const float r = 27;
        c.Shadow(Round(m.centre, r), {3, 6}, 0.35f);
        c.Fill(Round(m.centre, r), Ball(m.centre, r, Hex(m.colour)));
        Shine(c, m.centre, r);
    }
}

void PaperPilots(Canvas& c)
{
    Background(c, Hex(0x4FC3F7), Hex(0xB3E5FC));
    const Shape cloud = [](Vec2 p) {
        return Union(Union(Circle(p, {176, 200}, 22), Circle(p, {206, 192}, 28)), Box(p, {196, 212}, {40, 12}, 12));
    };
    c.Fill(Clipped(cloud), Hex(0xFFFFFF, 0.9f));
    const Vec2 target{194, 66};
    const std::array<std::pair<float, std::uint32_t>, 4> rings{{{42, 0xE53935}, {31, 0xFFFFFF}, {20, 0xE53935}, {9, 0xFFFFFF}}};
    c.Shadow(Round(target, 42), {0, 5}, 0.2f);
    // Full discs, largest first: each smaller one covers the middle of the last and leaves a band
    // 11 pixels wide. In the opposite order only the largest would show.
    for (const auto& [radius, colour] : rings) c.Fill(Round(target, radius), Hex(colour));
    // The dashes of the flight so far, curving up from the lower left to the tail.
    for (int i = 0; i < 4; ++i) {
        // t takes 0, 0.25, 0.5 and 0.75. The squared term steepens the climb: the first dash
        // starts at (22, 236), the last at (65.5, 191.75), and the dashes themselves tilt more
        // with t.
        const float t = float(i) / 4.f;
        const Vec2 a{22 + 58 * t, 236 - 44 * t - 20 * t * t};
        const Vec2 b = a + Vec2{9, -6 - 4 * t};
        c.Fill(Stick(a, b, 3.5f), Hex(0xFFFFFF, 0.95f));
    }
    // The plane, its nose towards the target.
    const Vec2 nose{164, 96};
    // Offsets are measured from the nose and scaled by 0.8, so changing the factor resizes the
    // plane without moving its tip; the wing's (-174, 66) lands at (24.8, 148.8).
    const auto at = [&](Vec2 offset) { return nose + offset * 0.8f; };
    const Vec2 wing = at({-174, 66}), fold = at({-96, 88}), keel = at({-78, 140});
    const Shape top = Poly<3>({{nose, wing, fold}});
    const Shape side = Poly<3>({{nose, fold, keel}});
    c.Shadow([&](Vec2 p) { return Union(top(p), side(p)); }, {4, 10}, 0.3f);
    c.Fill(side, Hex(0x78909C));
    c.Fill(top, Hex(0xFFFFFF));
    // A lighter sliver of the side along the fold; the thin line after it covers the edge where
    // the two faces meet.
    c.Fill(Poly<3>({{nose, fold, at({-90, 104})}}), Hex(0xB0BEC5));
    c.Fill(Stick(nose, fold, 1.2f), Hex(0x607D8B));
}

struct Recipe {
    std::string_view file;
    void (*draw)(Canvas&);
};

// The order here is the order IconFiles reports; a new icon needs its drawing function and a row
// here, with the array's size raised to match.
constexpr std::array<Recipe, 6> kRecipes{{
    {"harbor-hop.png", &HarborHop},
    {"bloom-blocks.png", &BloomBlocks},
    {"tiny-train-tangle.png", &TinyTrainTangle},
    {"cloud-bakery.png", &CloudBakery},
    {"marble-meadow.png", &MarbleMeadow},
    {"paper-pilots.png", &PaperPilots},
}};

// Taken from kRecipes at compile time, so the names cannot drift from the drawings; the static
// storage keeps the span from IconFiles valid.
constexpr std::array<std::string_view, kRecipes.size()> kFiles = [] {
    std::array<std::string_view, kRecipes.size()> files{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i) files[i] = kRecipes[i].file;
    return files;
}();

}  // namespace

std::span<const std::string_view> IconFiles() { return kFiles; }

std::optional<std::vector<std::uint8_t>> DrawIcon(std::string_view file)
{
    for (const auto& recipe : kRecipes) {
        // The name must match exactly, case included; an unknown one ends in nullopt without a
        // canvas being made.
        if (recipe.file != file) continue;
        Canvas canvas(kIconSize, kIconSize);
        recipe.draw(canvas);
        return canvas.Rgba8();
    }
    return std::nullopt;
}

}  // namespace promo
