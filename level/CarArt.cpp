/*
 * Builds low-poly car bodies and the small colour textures they wear, and hands both over for
 * lookup by name. A theme number is folded onto a row of the family table, whose shape function
 * fills one Car with boxes, cylinders, spheres and cones; CarBody turns the result into a named
 * mesh. Parts take their colours from four swatches of a texture, so one mesh per theme and length
 * serves each colour pair of that theme's palette. RegisterCarThemes ties this together: it makes
 * the textures at once and leaves each body to a maker that runs on demand. The family table, the
 * palettes and the resource names share one theme order, so a change to one must be carried to the
 * others.
 */
#include "level/CarArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "level/ArtKit.h"
#include "level/BoardArt.h"
#include "level/BoardGeometry.h"
#include "platform/render/TextureCache.h"
#include "themes/CarThemeParts.h"

namespace GamePlay::Art {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;
namespace geo = Geometry;

namespace {

// Fixed colours, the same in each theme. They are meant for parts on the Plain swatch, which
// CarTexture paints white, so the tint shows unchanged; white itself leaves a swatch's own colour
// as it is.
const Vec4 kWhite{1.f};
const Vec4 kTyre = Rgb(44, 44, 52);
const Vec4 kHub = Rgb(205, 210, 218);
const Vec4 kGlass = Rgb(64, 86, 120);
const Vec4 kChrome = Rgb(220, 224, 230);
const Vec4 kHeadlight = Rgb(255, 246, 205);
const Vec4 kTaillight = Rgb(230, 60, 56);
const Vec4 kSirenRed = Rgb(240, 50, 60);
const Vec4 kSirenBlue = Rgb(40, 110, 250);
const Vec4 kBlack = Rgb(40, 40, 46);

// One car under construction: a body `cells` cells long, a little smaller than its collider
// so that neighbours keep a visible gap.
class Car {
public:
    // For 3, 4 and 5 cells L comes to 25.6, 35.6 and 45.6, and W is 16. That leaves 1.2 at each
    // end and 1 at each side for trim to stick out before it reaches the collider's faces. Heights
    // are not tied to the collider: the everyday hatchback's roof ends at 10.4, above kCarHeight
    // of 9.
    explicit Car(int length) : cells(length), L(geo::CarLength(length) - 2.4f), W(geo::kCarWidth - 2.f) {}

    // Compared against 3, 4 and 5 by the shape functions, which differ in the length their last
    // branch catches, so other values give odd mixtures of shapes.
    const int cells;
    const float L, W;  // body length and width

    // The one way into the builder; the other helpers end up here. Use Body, Accent or Trim with
    // white to follow the theme's colours, and Plain with a colour for a tint that stays the same
    // in each theme.
    void Part(const Mesh& mesh, const Vec3& at, Swatch swatch, const Vec4& colour = Vec4{1.f},
              const Quat& turn = math::Identity(), const Vec3& scale = Vec3{1.f})
    {
        b_.Add(OnSwatch(mesh, swatch), At(at, turn, scale), colour);
    }
    // `at` is the centre of the box, not its bottom; Block and Glass do that conversion for parts
    // on the car's centre line.
    void Box(const Vec3& size, const Vec3& at, Swatch swatch, float bevel = 0.6f, const Vec4& colour = Vec4{1.f},
             const Quat& turn = math::Identity())
    {
        Part(Rounded(size, bevel), at, swatch, colour, turn);
    }
    // A box whose bottom sits at `bottom`.
    void Block(const Vec3& size, float bottom, float z, Swatch swatch, float bevel = 0.6f, const Vec4& colour = Vec4{1.f})
    {
        // The centre is half a height above the bottom: a body 4.6 tall on a base of 1.5 is
        // centred at 3.8 and ends at 6.1, the `top` that most families stack their cabins on.
        Box(size, {0, bottom + size.y / 2, z}, swatch, bevel, colour);
    }
    void Glass(const Vec3& size, float bottom, float z, float bevel = 0.8f, const Vec4& tint = kGlass)
    {
        Box(size, {0, bottom + size.y / 2, z}, Swatch::Plain, bevel, tint);
    }
    // Tyres at the given axle positions, with hubs of the given swatch.
    void Wheels(float radius, float width, std::initializer_list<float> axles, Swatch hub = Swatch::Plain,
                const Vec4& hubColour = kHub)
    {
        // Puts the tyre's outer face 0.3 outside the body whatever its width: with W 16 that face
        // lies at 8.3, so the tyre shows past the flat side without wheel arches being cut.
        const float x = W / 2 - width / 2 + 0.3f;
        for (float z : axles)
            for (float side : {-1.f, 1.f}) {
                // The centre is one radius up, so the tyre just touches y = 0. The quarter turn
                // about z lays the cylinder's axis across the car.
                Part(MeshBuilder::Cylinder(radius, width, 10), {side * x, radius, z}, Swatch::Plain, kTyre,
                     math::Euler(0, 0, 90));
                // The hub is centred on the tyre's outer face, so half of its 0.4 thickness sticks
                // out, to 8.5, and the two discs do not share a plane.
                Part(MeshBuilder::Cylinder(radius * 0.55f, 0.4f, 8), {side * (x + width / 2), radius, z}, hub, hubColour,
                     math::Euler(0, 0, 90));
            }
    }
    // Two axles, a wheel radius in from each end.
    void Wheels(float radius, float width = 2.6f, float inset = 1.6f, Swatch hub = Swatch::Plain, const Vec4& hubColour = kHub)
    {
        // The inset is measured from the tyre's edge, not from the axle. On a three-cell car with
        // radius 2.9 and inset 1.6 the axles sit at 8.3 either way, and the tyres end at 11.2,
        // which is 1.6 short of the body's end at 12.8.
        const float z = L / 2 - radius - inset;
        Wheels(radius, width, {-z, z}, hub, hubColour);
    }
    // `y` is the lamps' centre height and `spread` their distance in from the body's side, so a
    // larger spread brings the pair closer together.
    void Lamps(float y, float spread = 2.6f, float size = 1.2f)
    {
        for (float side : {-1.f, 1.f}) {
            // Centred 0.1 beyond the body's end and 0.6 deep, a lamp is sunk 0.2 into the body and
            // stands out 0.4. That also puts it 0.1 ahead of a bumper, whose face ends 0.3 out.
            Box({2.4f, size, 0.6f}, {side * (W / 2 - spread), y, L / 2 + 0.1f}, Swatch::Plain, 0.3f, kHeadlight);
            Box({2.4f, size * 0.8f, 0.6f}, {side * (W / 2 - spread), y, -L / 2 - 0.1f}, Swatch::Plain, 0.3f, kTaillight);
        }
    }
    void Bumpers(float y, Swatch swatch = Swatch::Trim, const Vec4& colour = Vec4{1.f})
    {
        for (float end : {-1.f, 1.f}) Box({W + 0.3f, 1.3f, 1.4f}, {0, y, end * (L / 2 - 0.4f)}, swatch, 0.5f, colour);
    }
    // `top` is the height of the surface the bar stands on. The lamps start 0.1 inside the strip
    // beneath them, so no gap shows, and end 1.4 above `top`.
    void LightBar(float top, float z)
    {
        Box({W * 0.55f, 0.5f, 1.6f}, {0, top + 0.25f, z}, Swatch::Trim, 0.2f);
        // Each lamp is 3.84 wide and centred 2.24 off the middle, which leaves a gap of 0.64
        // between red and blue.
        Box({W * 0.24f, 1.0f, 1.4f}, {-W * 0.14f, top + 0.9f, z}, Swatch::Plain, 0.4f, kSirenRed);
        Box({W * 0.24f, 1.0f, 1.4f}, {W * 0.14f, top + 0.9f, z}, Swatch::Plain, 0.4f, kSirenBlue);
    }

    Mesh Build(const std::string& name) const { return b_.Build(name); }

private:
    MeshBuilder b_;
};

// Families. Each shapes one car of c.cells cells; heights are from the ground.

void Everyday(Car& c)
{
    // Long cars get larger wheels and a deeper body, so `top` moves from 6.1 to 6.9; cabin, roof
    // and lamps are placed from it and follow.
    const float r = c.cells >= 5 ? 3.2f : 2.9f;
    const float base = 1.5f, body = c.cells >= 5 ? 5.4f : 4.6f;
    c.Block({c.W, body, c.L}, base, 0, Swatch::Body, 1.6f);
    const float top = base + body;
    if (c.cells == 3) {  // a hatchback: the cabin runs to the back
        // Here and in the other families the glass starts a little below `top` and the roof a
        // little below the glass's upper edge. In this case the glass spans top - 0.3 to top + 3.5
        // and the roof starts at top + 3.3; the overlaps hide the seams, so change these numbers
        // together.
        c.Glass({c.W - 2.2f, 3.8f, c.L * 0.56f}, top - 0.3f, -c.L * 0.12f);
        c.Block({c.W - 2.6f, 1.0f, c.L * 0.5f}, top + 3.3f, -c.L * 0.13f, Swatch::Body, 0.5f);
    } else if (c.cells == 4) {  // a saloon: bonnet, cabin and boot
        c.Glass({c.W - 2.2f, 3.8f, c.L * 0.44f}, top - 0.3f, -c.L * 0.05f);
        c.Block({c.W - 2.6f, 1.0f, c.L * 0.38f}, top + 3.3f, -c.L * 0.05f, Swatch::Body, 0.5f);
    } else {  // an estate: a long cabin and roof bars
        // The cabin is 0.4 taller than on the shorter cars, and the roof moves up by the same
        // amount to end at top + 4.7, exactly where the roof bars begin.
        c.Glass({c.W - 2.2f, 4.2f, c.L * 0.66f}, top - 0.3f, -c.L * 0.12f);
        c.Block({c.W - 2.6f, 1.0f, c.L * 0.62f}, top + 3.7f, -c.L * 0.12f, Swatch::Body, 0.5f);
        for (float side : {-1.f, 1.f})
            c.Box({0.7f, 0.6f, c.L * 0.56f}, {side * (c.W / 2 - 2.2f), top + 5.0f, -c.L * 0.12f}, Swatch::Trim, 0.2f);
    }
    c.Bumpers(base + 0.9f);
    c.Lamps(top - 1.4f);
    c.Wheels(r);
}

// Lengths differ in cabin share, cabin position and glass height, chosen up front; the roof and
// its sign are then derived from them, so the sign follows the cabin.
void Taxi(Car& c)
{
    const float base = 1.5f, body = 4.6f, top = base + body;
    c.Block({c.W, body, c.L}, base, 0, Swatch::Body, 1.4f);
    const float cabin = c.cells == 5 ? 0.7f : c.cells == 4 ? 0.46f : 0.56f;
    const float cz = c.cells == 4 ? -c.L * 0.04f : -c.L * 0.1f;
    const float h = c.cells == 5 ? 4.6f : 3.8f;
    c.Glass({c.W - 2.2f, h, c.L * cabin}, top - 0.3f, cz);
    // The glass ends at top + h - 0.3, so the roof sinks 0.2 into it whichever height was chosen.
    const float roof = top + h - 0.5f;
    c.Block({c.W - 2.6f, 1.0f, c.L * cabin - 1.6f}, roof, cz, Swatch::Body, 0.5f);
    // The roof sign, and a checker band along both sides.
    c.Block({6.f, 1.8f, 2.6f}, roof + 1.f, cz, Swatch::Accent, 0.5f);
    // The cast drops the part of a square that does not fit and one more is left out to keep the
    // band off the rounded ends. For three cells 25.6 / 2.4 gives 10, so nine squares run from z =
    // -11.6 to 10.
    const int squares = static_cast<int>(c.L / 2.4f) - 1;
    for (int i = 0; i < squares; ++i) {
        const float z = -c.L / 2 + 2.4f + 2.4f * static_cast<float>(i);
        // Each square is centred 0.05 outside the body's side and 0.3 thick, so it is sunk 0.1 and
        // stands out 0.2. Flush with the side, the two surfaces would flicker. The side bands of
        // other families use the same offset.
        for (float side : {-1.f, 1.f})
            for (int row = 0; row < 2; ++row)
                c.Box({0.3f, 1.f, 2.4f}, {side * (c.W / 2 + 0.05f), top - 1.6f + static_cast<float>(row), z}, Swatch::Plain, 0.f,
                      (i + row) % 2 == 0 ? kBlack : kWhite);
    }
    c.Bumpers(base + 0.9f);
    c.Lamps(top - 1.3f);
    c.Wheels(c.cells == 5 ? 3.1f : 2.9f);
}

// Lower than the other families: the body ends at 4.5, and bonnet, cabin and wing are placed from
// there.
void Sports(Car& c)
{
    const float base = 1.1f, body = 3.4f, top = base + body;
    c.Block({c.W, body, c.L}, base, 0, Swatch::Body, 1.4f);
    // A long, low bonnet sloping to the nose.
    c.Box({c.W - 1.f, 1.2f, c.L * 0.4f}, {0, top + 0.2f, c.L * 0.26f}, Swatch::Body, 0.5f, kWhite, math::Euler(-5, 0, 0));
    const float cabin = c.cells == 5 ? 0.3f : 0.36f;
    c.Glass({c.W - 3.6f, 3.0f, c.L * cabin}, top - 0.2f, -c.L * 0.1f, 1.2f);
    c.Block({c.W - 4.4f, 0.7f, c.L * cabin - 2.f}, top + 2.6f, -c.L * 0.1f, Swatch::Body, 0.3f);
    // Racing stripes over bonnet, roof and tail.
    for (float side : {-1.f, 1.f}) {
        // Must keep the same turn, length and z as the bonnet. Its centre is 0.65 above the
        // bonnet's, which leaves the stripe 0.05 sunk and 0.15 proud; with another angle one end
        // would vanish into the bonnet.
        c.Box({1.3f, 0.2f, c.L * 0.4f}, {side * 1.2f, top + 0.85f, c.L * 0.26f}, Swatch::Accent, 0.f, kWhite,
              math::Euler(-5, 0, 0));
        // Matches the roof's length and position; the roof ends at top + 3.3 and the stripe is
        // centred just above that.
        c.Box({1.3f, 0.2f, c.L * cabin - 2.f}, {side * 1.2f, top + 3.35f, -c.L * 0.1f}, Swatch::Accent, 0.f);
        c.Box({1.3f, 0.2f, c.L * 0.22f}, {side * 1.2f, top + 0.1f, -c.L * 0.38f}, Swatch::Accent, 0.f);
    }
    // The wing.
    c.Box({c.W - 0.4f, 0.5f, 2.8f}, {0, top + 2.6f, -c.L / 2 + 1.8f}, Swatch::Accent, 0.2f);
    for (float side : {-1.f, 1.f})
        c.Box({0.6f, 2.2f, 1.f}, {side * (c.W / 2 - 2.4f), top + 1.3f, -c.L / 2 + 1.8f}, Swatch::Trim, 0.1f);
    c.Lamps(top - 1.2f, 2.4f, 0.9f);
    // The short car has its axles nearer the ends, 1.2 instead of 2.2, which keeps some distance
    // between them on a body of 25.6.
    c.Wheels(2.8f, 3.0f, c.cells == 3 ? 1.2f : 2.2f);
}

// The three-cell car is a single body and returns early. The longer two share a cab flush with the
// nose and differ in the body behind it, then share bumpers, lamps and wheels at the end.
void PoliceAndRescue(Car& c)
{
    const float base = 1.5f;
    if (c.cells == 3) {  // a patrol car: dark body, white doors and roof, the light bar
        const float body = 4.6f, top = base + body;
        c.Block({c.W, body, c.L}, base, 0, Swatch::Body, 1.4f);
        for (float side : {-1.f, 1.f})
            c.Box({0.3f, 3.2f, c.L * 0.42f}, {side * (c.W / 2 + 0.05f), base + 2.6f, 0}, Swatch::Accent, 0.f);
        c.Glass({c.W - 2.2f, 3.6f, c.L * 0.5f}, top - 0.3f, -c.L * 0.08f);
        c.Block({c.W - 2.6f, 1.0f, c.L * 0.46f}, top + 3.1f, -c.L * 0.08f, Swatch::Body, 0.5f);
        // Lies directly on the roof, which ends at top + 4.1, and stays behind the light bar so
        // that the two do not cross.
        c.Box({c.W - 3.4f, 0.2f, 3.f}, {0, top + 4.2f, -c.L * 0.2f}, Swatch::Accent, 0.f);
        c.LightBar(top + 4.1f, -c.L * 0.04f);
        c.Bumpers(base + 0.9f);
        c.Lamps(top - 1.3f);
        c.Wheels(2.9f);
        return;
    }
    const float cab = c.cells == 4 ? 9.f : 11.f;
    const float cabZ = c.L / 2 - cab / 2;
    const float body = 5.f, top = base + body;
    c.Block({c.W, body, cab}, base, cabZ, Swatch::Body, 1.4f);
    c.Glass({c.W - 1.6f, 3.8f, cab - 2.6f}, top - 0.3f, cabZ - 0.6f);
    c.Block({c.W - 2.f, 1.f, cab - 3.f}, top + 3.3f, cabZ - 0.6f, Swatch::Body, 0.4f);
    c.LightBar(top + 4.3f, cabZ - 0.6f);
    // What the cab leaves of the length, less a gap of 0.6 that shows as a line between them. With
    // four cells, 35.6 - 9 - 0.6 gives a rear of 26, from -17.8 to 8.2, and the cab starts at 8.8.
    const float rear = c.L - cab - 0.6f, rearZ = -c.L / 2 + rear / 2;
    if (c.cells == 4) {  // an ambulance: a tall box with a band and a cross on top
        c.Block({c.W, 9.6f, rear}, base, rearZ, Swatch::Body, 1.f);
        for (float side : {-1.f, 1.f})
            c.Box({0.3f, 1.6f, rear - 0.4f}, {side * (c.W / 2 + 0.05f), base + 4.4f, rearZ}, Swatch::Accent, 0.f);
        // The two bars of the cross rest on the box's upper face at base + 9.6. They share a plane
        // where they overlap, which does not show because both wear the accent.
        c.Box({7.f, 0.3f, 2.2f}, {0, base + 9.75f, rearZ}, Swatch::Accent, 0.f);
        c.Box({2.2f, 0.3f, 7.f}, {0, base + 9.75f, rearZ}, Swatch::Accent, 0.f);
    } else {  // a fire engine: a long body with lockers and a ladder on the roof
        c.Block({c.W, 7.4f, rear}, base, rearZ, Swatch::Body, 1.f);
        for (float side : {-1.f, 1.f})
            c.Box({0.3f, 1.f, rear - 0.4f}, {side * (c.W / 2 + 0.05f), base + 3.f, rearZ}, Swatch::Accent, 0.f);
        // The rails are 0.7 thick, so their underside is 0.55 above the body's roof at base + 7.4
        // and the ladder reads as a separate thing.
        const float ladderY = base + 8.3f;
        for (float side : {-1.f, 1.f})
            c.Box({0.7f, 0.7f, rear + 4.f}, {side * 3.2f, ladderY, rearZ + 2.f}, Swatch::Plain, 0.1f, kChrome);
        // One rung per 3 units of the rear body: a rear of 34 gives 11, from z = -20.8 to 9.2.
        // Each is 6.4 wide and so reaches the middle of both rails.
        for (int i = 0; i < static_cast<int>(rear / 3.f); ++i)
            c.Box({6.4f, 0.4f, 0.5f}, {0, ladderY, -c.L / 2 + 2.f + 3.f * static_cast<float>(i)}, Swatch::Plain, 0.f, kChrome);
    }
    c.Bumpers(base + 0.9f);
    c.Lamps(top - 1.5f);
    c.Wheels(3.2f, 2.8f, 1.6f);
}

// All lengths have a cab flush with the nose and a rear part 0.4 behind it. Three and four cells
// get an open bed, five a closed box.
void VansAndPickups(Car& c)
{
    const float base = 2.f, r = 3.3f;
    // The four-cell cab is the longest, 17, leaving a bed of 18.2; the three-cell pickup keeps a
    // bed of 13.2 behind its cab of 12.
    const float cab = c.cells == 3 ? 12.f : c.cells == 4 ? 17.f : 12.f;
    const float cabZ = c.L / 2 - cab / 2;
    const float body = 5.f, top = base + body;
    c.Block({c.W, body, cab}, base, cabZ, Swatch::Body, 1.4f);
    c.Glass({c.W - 2.f, 4.f, cab - 4.f}, top - 0.3f, cabZ - 1.f);
    c.Block({c.W - 2.4f, 1.f, cab - 4.4f}, top + 3.5f, cabZ - 1.f, Swatch::Body, 0.4f);
    const float rear = c.L - cab - 0.4f, rearZ = -c.L / 2 + rear / 2;
    if (c.cells <= 4) {  // an open bed
        c.Block({c.W, 1.2f, rear}, base, rearZ, Swatch::Trim, 0.4f);
        // The bed's walls start at base + 0.8, inside a floor that ends at base + 1.2, so no light
        // shows through at the corner. The load below starts exactly on the floor.
        for (float side : {-1.f, 1.f})
            c.Box({1.f, 3.6f, rear}, {side * (c.W / 2 - 0.5f), base + 2.6f, rearZ}, Swatch::Body, 0.4f);
        c.Box({c.W, 3.6f, 1.f}, {0, base + 2.6f, -c.L / 2 + 0.5f}, Swatch::Body, 0.4f);
        c.Box({c.W - 3.f, 1.6f, rear * 0.4f}, {0, base + 2.f, rearZ - rear * 0.1f}, Swatch::Accent,
              0.6f);  // a load under a sheet
    } else {          // a box van
        // Hangs 0.6 below the cab and ends at base + 9.8, the height the accent panel on its roof
        // is set on.
        c.Block({c.W, 10.4f, rear}, base - 0.6f, rearZ, Swatch::Body, 0.8f);
        for (float side : {-1.f, 1.f})
            c.Box({0.3f, 1.6f, rear - 1.f}, {side * (c.W / 2 + 0.05f), base + 4.f, rearZ}, Swatch::Accent, 0.f);
        c.Box({c.W - 3.f, 0.2f, 2.f}, {0, base + 9.9f, rearZ + rear / 2 - 2.f}, Swatch::Accent, 0.f);
    }
    c.Bumpers(base + 0.6f);
    c.Lamps(top - 1.4f);
    c.Wheels(r, 2.8f, 1.2f);
}

// Five cells make a camper of two stacked shells; the shorter lengths make a narrower body with
// separate wings. Lamps and wheels at the end serve both, so `r` is fixed before the branch.
void Retro(Car& c)
{
    const float base = 2.f;
    const float r = 2.8f;
    if (c.cells == 5) {  // a split-window camper: tall, rounded, two-tone
        c.Block({c.W, 5.6f, c.L}, base, 0, Swatch::Accent, 2.2f);
        // Starts 0.4 inside the lower shell and is slightly smaller, so the two colours meet at a
        // small step and not in a shared face.
        c.Block({c.W - 0.4f, 6.f, c.L - 0.6f}, base + 5.2f, 0, Swatch::Body, 2.4f);
        for (float side : {-1.f, 1.f})
            c.Box({0.3f, 2.6f, c.L - 6.f}, {side * (c.W / 2 - 0.1f), base + 7.8f, -0.6f}, Swatch::Plain, 0.6f, kGlass);
        c.Box({c.W - 4.f, 2.6f, 0.4f}, {0, base + 7.8f, c.L / 2 - 0.2f}, Swatch::Plain, 0.6f, kGlass);
        c.Part(MeshBuilder::Cone(3.6f, 3.f, 3), {0, base + 4.2f, c.L / 2 - 0.6f}, Swatch::Body, kWhite, math::Euler(90, 0, 0),
               {1.f, 0.3f, 1.f});
    } else {
        const float body = 3.8f, top = base + body;
        c.Block({c.W - 1.f, body, c.L}, base, 0, Swatch::Body, 1.8f);
        // Round wings over the wheels.
        const float axle = c.L / 2 - r - 1.8f;
        // The wings must stand over the axles that the last Wheels call works out from the same
        // radius and an inset of 1.8, 8.2 either way on a three-cell car. Change that inset and
        // this `axle` together.
        for (float z : {-axle, axle})
            for (float side : {-1.f, 1.f})
                c.Part(MeshBuilder::Sphere(1.f, 12, 6), {side * (c.W / 2 - 1.9f), base + 2.6f, z}, Swatch::Body, kWhite,
                       math::Identity(), {2.f, 2.2f, r + 1.6f});
        const float cabin = c.cells == 3 ? 0.5f : 0.4f;
        c.Glass({c.W - 4.f, 3.6f, c.L * cabin}, top - 0.3f, -c.L * 0.06f, 1.6f);
        c.Block({c.W - 4.4f, 1.2f, c.L * cabin - 1.f}, top + 3.f, -c.L * 0.06f, Swatch::Accent, 0.6f);
        for (float side : {-1.f, 1.f})
            c.Part(MeshBuilder::Sphere(1.f, 10, 6), {side * (c.W / 2 - 2.6f), top - 0.6f, c.L / 2 - 0.6f}, Swatch::Plain,
                   kHeadlight, math::Identity(), {1.1f, 1.1f, 0.7f});
        c.Bumpers(base + 0.6f, Swatch::Plain, kChrome);
    }
    c.Lamps(base + 3.f, 2.4f, 0.8f);
    c.Wheels(r, 2.4f, 1.8f, Swatch::Plain, Rgb(245, 245, 240));
}

// One tall block with everything else laid on its faces; all heights follow from `h`, which is 1
// lower for the short bus.
void Bus(Car& c)
{
    const float base = 1.4f, h = c.cells == 3 ? 9.4f : 10.4f;
    c.Block({c.W, h, c.L}, base, 0, Swatch::Body, 1.2f);
    // A band of windows round the bus, a stripe below them and a pale roof.
    c.Box({c.W + 0.2f, 3.f, c.L - 3.f}, {0, base + h - 3.1f, -0.6f}, Swatch::Plain, 0.5f, kGlass);
    // The window band stops 2.1 short of the nose, so the windscreen is a part of its own, half
    // sunk into the front face.
    c.Box({c.W - 1.f, 3.f, 0.4f}, {0, base + h - 3.1f, c.L / 2}, Swatch::Plain, 0.4f, kGlass);
    for (float side : {-1.f, 1.f})
        c.Box({0.3f, 1.2f, c.L - 1.f}, {side * (c.W / 2 + 0.08f), base + 3.2f, 0}, Swatch::Accent, 0.f);
    c.Block({c.W - 1.4f, 0.6f, c.L - 2.f}, base + h - 0.2f, 0, Swatch::Body, 0.3f);
    for (float side : {-1.f, 1.f})
        c.Box({1.2f, 0.2f, c.L - 3.f}, {side * (c.W / 2 - 1.8f), base + h + 0.45f, 0}, Swatch::Accent, 0.f);
    if (c.cells >= 4)
        for (int i = 0; i < 2; ++i)
            c.Block({c.W - 6.f, 0.8f, 4.f}, base + h + 0.3f, c.L * (0.18f - 0.36f * static_cast<float>(i)), Swatch::Trim, 0.3f);
    c.Lamps(base + 2.f);
    // Uses the overload with explicit axles for one in front and two behind. The rear pair is 6
    // apart and the tyres are 5.6 across, which leaves 0.4 between them; a larger radius needs a
    // wider spacing.
    if (c.cells == 5) c.Wheels(2.8f, 2.6f, {c.L / 2 - 7.f, -c.L / 2 + 6.f, -c.L / 2 + 12.f});
    else c.Wheels(2.8f, 2.6f, 2.6f);
}

// Calls neither Lamps nor Bumpers: the eyes take the place of headlights, and the body is 2
// shorter than L to leave them room at the nose.
void Toy(Car& c)
{
    const float base = 2.4f, r = 3.8f;
    // A bevel of 2.6 is just short of half the height of 5.4, which makes the body almost a
    // cushion; a lower body would need a smaller bevel.
    c.Block({c.W - 1.2f, 5.4f, c.L - 2.f}, base, 0, Swatch::Body, 2.6f);
    if (c.cells == 5) {  // a toy lorry with a load of building blocks
        c.Part(MeshBuilder::Sphere(1.f, 14, 8), {0, base + 6.4f, c.L * 0.28f}, Swatch::Plain, kGlass, math::Identity(),
               {c.W * 0.36f, 3.6f, 5.f});
        const Swatch blocks[] = {Swatch::Accent, Swatch::Plain, Swatch::Plain, Swatch::Accent};
        const Vec4 tints[] = {kWhite, Rgb(255, 214, 64), Rgb(120, 200, 255), kWhite};
        // Lays the blocks out two by two: odd or even `i` picks the side, and the first two make
        // the rear row. Spacings of 5.2 and 5.4 leave gaps of 0.6 and 0.8 between blocks of 4.6.
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -2.6f : 2.6f, z = i < 2 ? -c.L * 0.3f : -c.L * 0.3f + 5.4f;
            c.Box({4.6f, 4.6f, 4.6f}, {x, base + 7.6f, z}, blocks[i], 0.8f, tints[i]);
        }
    } else {
        c.Part(MeshBuilder::Sphere(1.f, 14, 8), {0, base + 5.6f, -c.L * 0.06f}, Swatch::Plain, kGlass, math::Identity(),
               {c.W * 0.38f, 4.2f, c.L * 0.26f});
        c.Part(MeshBuilder::Sphere(1.f, 10, 6), {0, base + 9.6f, -c.L * 0.06f}, Swatch::Accent, kWhite, math::Identity(),
               {1.6f, 1.f, 1.6f});
    }
    // Googly headlight eyes and a wind-up key.
    for (float side : {-1.f, 1.f}) {
        c.Part(MeshBuilder::Sphere(1.5f, 10, 6), {side * 3.4f, base + 4.2f, c.L / 2 - 1.6f}, Swatch::Plain, kWhite);
        // The eye's front ends 0.1 behind L / 2 and the pupil's 0.3 ahead of it, so the pupil
        // pokes out of the white; moved back by 0.4 it would disappear inside.
        c.Part(MeshBuilder::Sphere(0.7f, 8, 4), {side * 3.4f, base + 4.4f, c.L / 2 - 0.4f}, Swatch::Plain, kBlack);
    }
    c.Box({0.8f, 2.4f, 0.8f}, {0, base + 6.4f, -c.L / 2 + 3.6f}, Swatch::Plain, 0.2f, Rgb(250, 200, 60));
    for (float side : {-1.f, 1.f})
        c.Part(MeshBuilder::Cylinder(1.6f, 0.7f, 10), {side * 1.6f, base + 8.f, -c.L / 2 + 3.6f}, Swatch::Plain,
               Rgb(250, 200, 60), math::Euler(0, 0, 90));
    c.Wheels(r, 3.2f, 1.f, Swatch::Accent, kWhite);
}

// Has no lamps or bumpers; strips on the accent swatch mark nose and tail, and so the car's
// outline takes the palette's second colour.
void Neon(Car& c)
{
    const float base = 1.2f, body = 3.6f, top = base + body;
    // An underglow pad, wider than the car, that lights the ground round it.
    c.Block({c.W + 1.2f, 0.25f, c.L + 0.6f}, 0.15f, 0, Swatch::Accent, 0.f);
    c.Block({c.W, body, c.L}, base, 0, Swatch::Body, 0.6f);
    const float cabin = c.cells == 5 ? 0.5f : 0.42f;
    c.Glass({c.W - 2.8f, 3.2f, c.L * cabin}, top - 0.2f, -c.L * 0.08f, 0.5f, Rgb(40, 30, 70));
    c.Block({c.W - 3.4f, 0.6f, c.L * cabin - 1.4f}, top + 2.8f, -c.L * 0.08f, Swatch::Body, 0.2f);
    // Glowing strips: along the sills, round the roof, across nose and tail.
    for (float side : {-1.f, 1.f}) {
        c.Box({0.5f, 0.6f, c.L - 1.f}, {side * (c.W / 2 + 0.1f), base + 0.8f, 0}, Swatch::Accent, 0.1f);
        // Centred on the roof's side edge, half in and half out, and cut to the roof's length so
        // both end together.
        c.Box({0.5f, 0.4f, c.L * cabin - 1.4f}, {side * (c.W / 2 - 1.7f), top + 3.f, -c.L * 0.08f}, Swatch::Accent, 0.1f);
    }
    for (float end : {-1.f, 1.f}) c.Box({c.W - 2.f, 0.6f, 0.5f}, {0, top - 1.f, end * (c.L / 2 + 0.1f)}, Swatch::Accent, 0.1f);
    c.Box({1.f, 0.2f, c.L * 0.3f}, {0, top + 0.1f, c.L * 0.3f}, Swatch::Accent, 0.f);
    if (c.cells == 5) c.Box({c.W - 1.f, 0.4f, 2.4f}, {0, top + 2.4f, -c.L / 2 + 1.6f}, Swatch::Accent, 0.1f);
    c.Wheels(2.7f, 2.6f, 1.6f, Swatch::Accent, kWhite);
}

// The body is 1 shorter and narrower than L and W, and rides high on wheels of radius 3.9, which
// therefore stand out further than in other families. Five cells carry a camper box, the others an
// open tub.
void OffRoad(Car& c)
{
    const float base = 3.4f, r = 3.9f, body = 4.4f, top = base + body;
    c.Block({c.W - 1.f, body, c.L - 1.f}, base, 0, Swatch::Body, 1.f);
    if (c.cells == 5) {  // an expedition truck: a cab and a tall camper box with a roof rack
        // The extra 0.5 follows from the shortened body, whose front is at L / 2 - 0.5; the cab
        // lines up with that face.
        const float cab = 12.f, cabZ = c.L / 2 - cab / 2 - 0.5f;
        c.Glass({c.W - 2.f, 4.f, cab - 3.f}, top - 0.3f, cabZ);
        c.Block({c.W - 2.4f, 1.f, cab - 3.4f}, top + 3.5f, cabZ, Swatch::Body, 0.4f);
        const float rear = c.L - cab - 1.4f, rearZ = -c.L / 2 + rear / 2;
        c.Block({c.W - 0.6f, 8.f, rear}, top - 0.5f, rearZ, Swatch::Body, 0.8f);
        for (float side : {-1.f, 1.f})
            c.Box({0.3f, 1.4f, rear - 1.f}, {side * (c.W / 2 - 0.2f), top + 3.f, rearZ}, Swatch::Accent, 0.f);
        c.Block({c.W - 2.f, 0.5f, rear - 2.f}, top + 7.8f, rearZ, Swatch::Trim, 0.2f);
    } else {  // a jeep: an open tub under a roll cage
        // The posts, rails, front bar and windscreen below are all placed from these two values,
        // so the cage keeps its shape when the tub changes. For three cells the tub is 14.08 long,
        // centred at -2.56.
        const float tub = c.L * (c.cells == 3 ? 0.55f : 0.62f), tubZ = -c.L * 0.1f;
        c.Block({c.W - 3.f, 1.2f, tub - 2.f}, top - 0.4f, tubZ, Swatch::Trim, 0.3f);
        for (float side : {-1.f, 1.f}) {
            // Posts at the tub's four corners, 1 in from its ends. They run up to top + 4.9, the
            // middle of the rails, so the joints are closed.
            for (float end : {-1.f, 1.f})
                c.Box({0.8f, 5.f, 0.8f}, {side * (c.W / 2 - 1.6f), top + 2.4f, tubZ + end * (tub / 2 - 1.f)}, Swatch::Trim, 0.2f);
            c.Box({0.8f, 0.8f, tub - 1.2f}, {side * (c.W / 2 - 1.6f), top + 4.9f, tubZ}, Swatch::Trim, 0.2f);
        }
        c.Box({c.W - 3.2f, 0.8f, 0.8f}, {0, top + 4.9f, tubZ + tub / 2 - 1.f}, Swatch::Trim, 0.2f);
        c.Glass({c.W - 2.4f, 3.f, 0.6f}, top - 0.4f, tubZ + tub / 2 + 0.6f, 0.2f);
        // A spare wheel on the tail.
        c.Part(MeshBuilder::Cylinder(3.f, 1.4f, 12), {0, top, -c.L / 2 + 0.2f}, Swatch::Plain, kTyre, math::Euler(90, 0, 0));
        // The hub is 0.2 thicker than the tyre round it, so it shows 0.1 beyond each face.
        c.Part(MeshBuilder::Cylinder(1.6f, 1.6f, 10), {0, top, -c.L / 2 + 0.2f}, Swatch::Accent, kWhite, math::Euler(90, 0, 0));
    }
    // Bull bar, roof lamps.
    c.Box({c.W - 2.f, 2.6f, 0.8f}, {0, base + 1.6f, c.L / 2 + 0.2f}, Swatch::Trim, 0.3f);
    c.Lamps(top - 1.2f, 2.8f, 1.4f);
    c.Wheels(r, 3.4f, 0.6f, Swatch::Accent, kWhite);
}

// One row of the theme table: a display name and the function that adds that family's parts to an
// empty Car.
struct Family {
    const char* name;
    void (*shape)(Car&);
};

// Indexed by ThemeIndex, in the same order as the palettes in CarPalette. If kCarThemes grows
// without a new row here, the added rows hold null pointers and CarBody would call one; surplus
// rows do not compile.
const Family kFamilies[kCarThemes] = {
    {"Everyday cars", Everyday},
    {"Taxis", Taxi},
    {"Sports cars", Sports},
    {"Police and rescue", PoliceAndRescue},
    {"Vans and pickups", VansAndPickups},
    {"Vintage cars", Retro},
    {"Buses", Bus},
    {"Toy cars", Toy},
    {"Neon cars", Neon},
    {"Off-roaders", OffRoad},
};

// Turns a 1-based theme into an index that is valid for any int. Zero and negatives count as theme
// 1, and numbers past the end wrap round: 10 gives 9, 11 gives 0.
int ThemeIndex(int theme) { return (std::max(theme, 1) - 1) % kCarThemes; }

// Reads each pair as body, then accent, and keeps the order, because a pair's position becomes the
// number in its texture's path.
std::vector<CarColours> Pairs(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> hexes)
{
    std::vector<CarColours> out;
    for (const auto& [body, accent] : hexes) out.push_back({Hex(body), Hex(accent)});
    return out;
}

}  // namespace

const char* CarFamily(int theme) { return kFamilies[ThemeIndex(theme)].name; }

// Palettes hold seven or eight entries, so take the count from the result. Entries are addressed
// by position: inserting or reordering changes which colours a texture number stands for.
const std::vector<CarColours>& CarPalette(int theme)
{
    // Each theme's colours, far apart in hue and lightness so neighbours read apart. Texture 1
    // of theme 1 is the marked car of unblock challenges: a bright red.
    static const std::vector<CarColours> palettes[kCarThemes] = {
        Pairs({{0x2F80ED, 0xF2F2F2},
               {0xE53935, 0xFFFFFF},
               {0xFFC928, 0x333333},
               {0x27AE60, 0xF2F2F2},
               {0xFF8A3D, 0x333333},
               {0x8E5CF7, 0xF2F2F2},
               {0x1CC6C6, 0x1F3A5F},
               {0xF06BAA, 0xFFFFFF}}),
        Pairs({{0xFFC928, 0x222222},
               {0x2B2B33, 0xFFD54F},
               {0xF4F4F0, 0xE53935},
               {0x2E9E5B, 0xFFFFFF},
               {0xE2453C, 0xFFFFFF},
               {0x3D7BE0, 0xFFE082},
               {0x8E5CF7, 0xFFFFFF}}),
        Pairs({{0xE0262B, 0xFFFFFF},
               {0x1E63E0, 0xFFFFFF},
               {0xFFD21F, 0x1A1A1A},
               {0x19B36B, 0xFFE45C},
               {0xFF7A1A, 0x1A1A1A},
               {0xBFC7D1, 0xE0262B},
               {0x9B4DFF, 0x65F0C8},
               {0x1A1A22, 0xFF3B3B}}),
        Pairs({{0x1F4FB8, 0xFFFFFF},
               {0x25252C, 0xFFFFFF},
               {0xF5F5F5, 0xE0312E},
               {0xD62A26, 0xF5F5F5},
               {0xFF7F11, 0xFFFFFF},
               {0xC9E62A, 0x1F4FB8},
               {0xF5F5F5, 0x1F6FE0},
               {0x1D2B53, 0xFFD100}}),
        Pairs({{0x2D6CDF, 0xF3E9D2},
               {0xD9412E, 0xE8E8E8},
               {0x3A9D5D, 0xF7C948},
               {0xF2F2EE, 0x2D6CDF},
               {0x7A5230, 0xF2C14E},
               {0xFFB000, 0x3C3C46},
               {0x6B7280, 0xFF6B3D}}),
        Pairs({{0x8ED6C0, 0xFFF6E0},
               {0xD7263D, 0xFFF6E0},
               {0x3F7CC4, 0xFFFFFF},
               {0xF2C14E, 0x6E3B1E},
               {0xB79CED, 0xFFFFFF},
               {0xF28C8C, 0xFFF6E0},
               {0x2E4057, 0xE8D5B5}}),
        Pairs({{0xFFC20E, 0x1F1F1F},
               {0xE23B3B, 0xFFFFFF},
               {0x1E88E5, 0xFFFFFF},
               {0x2FA84F, 0xFFFFFF},
               {0xF5F5F5, 0x7B3FE4},
               {0xFF7F2A, 0xFFFFFF},
               {0x00A8A8, 0xFFEB7A}}),
        Pairs({{0xFF4D4D, 0xFFD93D},
               {0x3D8BFF, 0xFF4D4D},
               {0xFFD93D, 0x3D8BFF},
               {0x4CD964, 0xFF8AD8},
               {0xB26BFF, 0x4CD964},
               {0xFF9F1C, 0x3D8BFF},
               {0x2EC4B6, 0xFFD93D}}),
        Pairs({{0x1B1B2F, 0x00F0FF},
               {0x23132E, 0xFF2BD6},
               {0x122018, 0x7CFF3B},
               {0x2A1708, 0xFF9A1F},
               {0x1A1A22, 0xFFF03B},
               {0x1A1030, 0xA45CFF},
               {0x2A0E12, 0xFF3B4E}}),
        Pairs({{0x5B6B2F, 0xE8D9A8},
               {0xC9A66B, 0x4A3B22},
               {0xC8362C, 0x2B2B2B},
               {0xFF8C1A, 0x2B2B2B},
               {0x24407A, 0xF0C419},
               {0xE8E4D8, 0x2F8F4E},
               {0x2B2B30, 0xFFB400}}),
    };
    // Built on the first call and kept for the life of the process, so callers may hold on to the
    // reference.
    return palettes[ThemeIndex(theme)];
}

const std::vector<CarColours>& BlockerPalette()
{
    static const std::vector<CarColours> muted = Pairs({{0x8C96A6, 0xE2E6EC},
                                                        {0x7F9C8E, 0xE4EDE8},
                                                        {0xA89A85, 0xEEE8DF},
                                                        {0x7D8CA8, 0xE3E8F2},
                                                        {0x9A8FA6, 0xECE7F1},
                                                        {0x6F7C80, 0xDDE2E4}});
    return muted;
}

// Lengths of 3, 4 and 5 are expected. The shape is picked by the folded theme but the name keeps
// the number as given: theme 11 yields theme 1's shape under the name CarTheme11_X4.
Mesh CarBody(int theme, int cells)
{
    Car car(cells);
    kFamilies[ThemeIndex(theme)].shape(car);
    return car.Build(CarMeshName(theme, cells));
}

engine::Texture CarTexture(const std::string& name, const CarColours& colours)
{
    const Vec4 trim = Shade(colours.body, 0.58f);
    // Four 16 by 16 quadrants, which must agree with where OnSwatch points each swatch. Pixel (5,
    // 5) is body, (20, 5) accent, (5, 20) white and (20, 20) trim.
    engine::Texture texture = engine::Texture::Generate(name, 32, 32, [&](int x, int y) {
        const bool right = x >= 16, top = y >= 16;
        if (!top) return right ? colours.accent : colours.body;
        return right ? trim : kWhite;
    });
    // Blending between texels would bleed neighbouring swatches into each other along the
    // quadrants' borders, and wrapping would do so at the outer edges.
    texture.filter = engine::TextureFilter::Point;
    texture.wrap = engine::TextureWrap::Clamp;
    return texture;
}

// Also the key of the mesh maker and of the cached body, so the names here and those the theme
// assets refer to must change together. Themes count from 1, colours in the paths below from 0.
std::string CarMeshName(int theme, int cells) { return "CarTheme" + std::to_string(theme) + "_X" + std::to_string(cells); }
std::string CarTexturePath(int theme, int colour)
{
    return "Car/CarTexture/CarTheme" + std::to_string(theme) + "_" + std::to_string(colour);
}
std::string BlockerTexturePath(int colour) { return "Car/CarTexture/Blocker_" + std::to_string(colour); }

// May be called again: textures and bodies are reused, while the material is made anew each time.
// It adds 30 mesh makers, and 73 car and 6 blocker textures.
void RegisterCarThemes()
{
    auto material = Painted(kCarMaterial);
    material->SetFloat(engine::Material::kOutlineWidth, 0.7f);
    material->SetFloat(engine::Material::kOutlineShade, 0.32f);
    ThemeSelection::CarThemeParts::AddMaterial(kCarMaterial, material);
    // Bodies and pictures come out the same every time: each is made once per process and
    // registered again from there (every headless game of a tool run registers them). A body is
    // made when a board or a tool first asks for it.
    static std::map<std::string, engine::MeshRef> bodies;
    // Static, so both maps outlive this call; the mesh makers below rely on that when they run
    // later. Neither has a lock, so registration and makers must not overlap on different threads.
    static std::map<std::string, engine::TextureRef> pictures;
    // A missing path inserts an empty reference, which is then filled; on later calls the stored
    // picture is found and just added to the cache again.
    auto add = [](const std::string& path, const CarColours& colours) {
        engine::TextureRef& picture = pictures[path];
        if (!picture) picture = std::make_shared<const engine::Texture>(CarTexture(path, colours));
        engine::TextureCache::Add(path, picture);
    };
    for (int theme = 1; theme <= kCarThemes; ++theme) {
        for (int cells = 3; cells <= 5; ++cells) {
            const std::string name = CarMeshName(theme, cells);
            // Captures by value because the maker runs after the loop's variables are gone;
            // `bodies` is static and needs no capture.
            ThemeSelection::CarThemeParts::AddMeshMaker(name, [name, theme, cells] {
                // The reference points into the map, so assigning through it stores the body; the
                // next request for the name returns the same shared mesh.
                engine::MeshRef& body = bodies[name];
                if (!body) body = engine::Share(CarBody(theme, cells));
                return body;
            });
        }
        // Textures, unlike bodies, are made right here, one for each palette entry, with the
        // entry's index as its colour number.
        const auto& palette = CarPalette(theme);
        for (std::size_t k = 0; k < palette.size(); ++k) add(CarTexturePath(theme, static_cast<int>(k)), palette[k]);
    }
    const auto& muted = BlockerPalette();
    for (std::size_t k = 0; k < muted.size(); ++k) add(BlockerTexturePath(static_cast<int>(k)), muted[k]);
}

}  // namespace GamePlay::Art
