/*
 * Builds scenery meshes and ground textures in code instead of loading them. A mesh function fills
 * a local Model with coloured primitives, sized by its arguments, and returns the merged mesh;
 * GroundTexture computes a 64 by 64 image texel by texel. Where a seed is taken it feeds one Dice
 * whose draws are consumed in sequence, so adding, removing or moving a draw changes the later
 * ones and with them the look of existing seeds. Models treat y = 0 as the ground, and doors are
 * put on the +z side. Rounded shapes are often centred on the ground so that just their upper half
 * shows.
 */
#include "level/SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "level/ArtKit.h"

namespace GamePlay::Art {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

constexpr float kPi = 3.14159265f;

const Vec4 kWhite{1.f};
const Vec4 kBark = Rgb(122, 84, 58);
const Vec4 kWindow = Rgb(120, 170, 215);
const Vec4 kDoor = Rgb(110, 74, 52);
const Vec4 kSnow = Rgb(246, 250, 255);

// A gable roof standing on y = 0: a prism along x with its ridge on top.
Mesh GableRoof(float length, float width, float height)
{
    Mesh m;
    m.name = "Gable";
    const float x = length / 2, z = width / 2;
    // Corners 0 to 3 are the eaves rectangle and 4 and 5 the two ends of the ridge; the face table
    // below indexes into this order.
    const Vec3 p[6] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, height, 0}, {x, height, 0}};
    // Each face wound so that its front faces outwards (Mesh.h).
    const std::uint32_t faces[][3] = {{0, 4, 5}, {0, 5, 1}, {3, 2, 5}, {3, 5, 4}, {0, 3, 4}, {1, 5, 2}, {0, 1, 2}, {0, 2, 3}};
    // Corners are copied for every triangle, so the 8 triangles get 24 vertices of their own. Flat
    // shading needs this, as a shared vertex could hold just one normal.
    for (const auto& f : faces)
        for (std::uint32_t v : f) {
            // The index is taken before the position is pushed, so it equals the slot the new
            // vertex is about to fill.
            m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
            m.positions.push_back(p[v]);
            // A placeholder that keeps the arrays the same length until the face normals are
            // worked out.
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({0, 0});
        }
    // Face normals from the windings; then make sure each points away from the middle.
    m = MeshBuilder::FlatShaded(m);
    // `i` serves as a vertex number as well as an index position, which relies on triangles owning
    // their three vertices in order.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 centre = (m.positions[i] + m.positions[i + 1] + m.positions[i + 2]) / 3.f;
        // The reference point is a third of the way up, the centroid of the triangular
        // cross-section, and so inside the prism. A normal with a negative dot product points
        // inwards.
        if (glm::dot(m.normals[i], centre - Vec3{0, height / 3, 0}) < 0.f) {
            // Swapping two corners reverses the winding; the normals have to be negated with it or
            // lighting and culling would disagree.
            std::swap(m.positions[i + 1], m.positions[i + 2]);
            for (std::size_t k = i; k < i + 3; ++k) m.normals[k] = -m.normals[k];
        }
    }
    m.RecalculateBounds();
    return m;
}

// A model under construction.
class Model {
public:
    // `at` is the centre of the box, not its foot, and `turn` rotates the box about that centre.
    void Box(const Vec3& size, const Vec3& at, const Vec4& colour, float bevel = 0.f, const Quat& turn = math::Identity())
    {
        b_.Add(MeshBuilder::Box(size, bevel, 1), At(at, turn), colour);
    }
    // A box standing on `bottom`.
    void Block(const Vec3& size, const Vec3& foot, const Vec4& colour, float bevel = 0.f)
    {
        Box(size, foot + Vec3{0, size.y / 2, 0}, colour, bevel);
    }
    // Takes the foot and lifts the mesh by half its height, since the builder's cylinder is
    // centred on its origin. It has no turn; cylinders that lie on their side go through Add.
    void Cylinder(float radius, float height, const Vec3& foot, const Vec4& colour, int sides = 10)
    {
        b_.Add(MeshBuilder::Cylinder(radius, height, sides), At(foot + Vec3{0, height / 2, 0}), colour);
    }
    // The turn pivots about the middle of the height, not the foot, so tilting a cone shifts its
    // base as well as its tip.
    void Cone(float radius, float height, const Vec3& foot, const Vec4& colour, int sides = 10,
              const Quat& turn = math::Identity())
    {
        b_.Add(MeshBuilder::Cone(radius, height, sides), At(foot + Vec3{0, height / 2, 0}, turn), colour);
    }
    // Scales a unit sphere by three radii. `at` is the centre, so a ball at y = 0 shows as a dome
    // whose height is radii.y.
    void Ball(const Vec3& radii, const Vec3& at, const Vec4& colour, int sides = 10, int rings = 6)
    {
        b_.Add(MeshBuilder::Sphere(1.f, sides, rings), At(at, math::Identity(), radii), colour);
    }
    // A roof ridge along x: a gable prism `width` across z, `height` high, `length` long.
    void Ridge(float length, float width, float height, const Vec3& foot, const Vec4& colour, const Quat& turn = math::Identity())
    {
        b_.Add(GableRoof(length, width, height), At(foot, turn), colour);
    }
    // Here the caller gives the placement of the part's own origin; no lift to a foot is applied.
    void Add(const Mesh& part, const Vec3& at, const Quat& turn = math::Identity(), std::optional<Vec4> colour = std::nullopt,
             const Vec3& scale = Vec3{1.f})
    {
        b_.Add(part, At(at, turn, scale), colour);
    }
    Mesh Build(const std::string& name) const { return b_.Build(name); }

private:
    MeshBuilder b_;
};

Vec4 Vary(const Vec4& c, Dice& dice, float amount = 0.08f)
{
    // One factor for all three channels changes brightness while keeping the hue, apart from
    // clamping: at the default amount it lies between 0.92 and 1.08, and 0.95 * 1.08 = 1.026 is
    // cut to 1. Uses one draw.
    const float f = 1.f + dice.Range(-amount, amount);
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}

// Windows on one face of a block: a grid of small dark panes just outside the wall.
void Windows(Model& m, const Vec3& foot, float width, float height, float face, bool alongX, int columns, int rows,
             const Vec4& glass = kWindow, float sill = 2.f)
{
    // `sill` is the strip left free below the rows. With height 12, sill 4 and one row, the cell
    // is 8 high, the pane centre lies at 8 and the pane spans 5.8 to 10.2.
    const float cw = width / static_cast<float>(columns), rh = (height - sill) / static_cast<float>(rows);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // Centres each pane in its cell: width 20 with 4 columns gives -7.5, -2.5, 2.5 and
            // 7.5.
            const float u = -width / 2 + cw * (static_cast<float>(c) + 0.5f);
            const float y = foot.y + sill + rh * (static_cast<float>(r) + 0.5f);
            const Vec3 size = alongX ? Vec3{cw * 0.55f, rh * 0.55f, 0.3f} : Vec3{0.3f, rh * 0.55f, cw * 0.55f};
            // `face` is the distance from the foot to the wall along the other axis. Callers pass
            // half the block's depth plus 0.1, so a pane 0.3 thick stands 0.25 proud of the wall;
            // panes flush with it would flicker.
            const Vec3 at = alongX ? Vec3{foot.x + u, y, foot.z + face} : Vec3{foot.x + face, y, foot.z + u};
            m.Box(size, at, glass);
        }
}

}  // namespace

// Trees and plants.

Mesh PineTree(std::uint64_t seed, float height, bool snowy)
{
    Dice dice(seed);
    Model m;
    const float h = height * dice.Range(0.8f, 1.2f);
    m.Cylinder(1.1f, h * 0.3f, {0, 0, 0}, kBark, 6);
    const Vec4 green = Vary(Rgb(48, 130, 78), dice, 0.12f);
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        // For h = 10 the tiers have radii 3, 2.3 and 1.6 and span 1.8 to 6.0, 4.0 to 8.2 and 6.2
        // to 10.4. The tip thus ends slightly above h.
        const float r = h * (0.3f - 0.07f * t), y = h * (0.18f + 0.22f * t), th = h * 0.42f;
        m.Cone(r, th, {0, y, 0}, Shade(green, 1.f + 0.08f * t), 8);
        // The cap starts 55% of the way up the tier and is 45% as high, so both share a tip. The
        // tier has narrowed to 45% of its radius there, and the cap's 55% keeps it outside the
        // green.
        if (snowy) m.Cone(r * 0.55f, th * 0.45f, {0, y + th * 0.55f, 0}, kSnow, 8);
    }
    return m.Build("PineTree");
}

Mesh RoundTree(std::uint64_t seed, float height, const Vec4& leaves)
{
    Dice dice(seed);
    Model m;
    const float h = height * dice.Range(0.8f, 1.2f);
    m.Cylinder(1.2f, h * 0.5f, {0, 0, 0}, kBark, 6);
    const Vec4 green = Vary(leaves, dice, 0.12f);
    // The main crown reaches down to 0.34 h, so it swallows the top of the trunk, which ends at
    // 0.5 h.
    m.Ball({h * 0.3f, h * 0.28f, h * 0.3f}, {0, h * 0.62f, 0}, green, 10, 6);
    m.Ball({h * 0.2f, h * 0.18f, h * 0.2f}, {h * 0.18f, h * 0.5f, h * 0.08f}, Shade(green, 0.92f), 8, 5);
    m.Ball({h * 0.18f, h * 0.17f, h * 0.18f}, {-h * 0.15f, h * 0.78f, -h * 0.06f}, Shade(green, 1.08f), 8, 5);
    return m.Build("RoundTree");
}

Mesh BirchTree(std::uint64_t seed, float height)
{
    Dice dice(seed);
    Model m;
    const float h = height * dice.Range(0.85f, 1.15f);
    m.Cylinder(0.8f, h * 0.75f, {0, 0, 0}, Rgb(238, 236, 228), 6);
    // The bands are 1.7 wide against a trunk 1.6 across, just enough to show on its surface.
    for (int i = 0; i < 4; ++i) m.Box({1.7f, 0.4f, 1.7f}, {0, h * (0.15f + 0.14f * static_cast<float>(i)), 0}, Rgb(60, 60, 60));
    const Vec4 green = Vary(Rgb(150, 196, 80), dice);
    m.Ball({h * 0.2f, h * 0.3f, h * 0.2f}, {0, h * 0.72f, 0}, green, 8, 6);
    return m.Build("BirchTree");
}

Mesh PalmTree(std::uint64_t seed, float height)
{
    Dice dice(seed);
    Model m;
    const float h = height * dice.Range(0.85f, 1.15f);
    const float lean = dice.Range(4.f, 12.f);
    // A trunk of rings that leans as it rises.
    Vec3 top{0.f};
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 6.f;
        // The offset grows with the square of the height, which bends the trunk: with a lean of 12
        // the rings sit at 0, 0.33, 1.33, 3, 5.33 and 8.33.
        const Vec3 at{lean * t * t, h * t, 0};
        // The extra 0.3 of height makes a ring overlap the next, which is shifted sideways.
        m.Cylinder(1.3f - 0.5f * t, h / 6.f + 0.3f, at, Shade(Rgb(170, 125, 80), 0.9f + 0.12f * static_cast<float>(i % 2)), 7);
        // After the last ring this is the end of the trunk at height h, where the fronds and the
        // nut are attached.
        top = at + Vec3{0, h / 6.f, 0};
    }
    const Vec4 green = Vary(Rgb(62, 160, 70), dice);
    for (int f = 0; f < 7; ++f) {
        const float a = 360.f / 7.f * static_cast<float>(f) + dice.Range(-10.f, 10.f);
        // The right-hand rotation applies first: the frond is pitched down 24 degrees, then swung
        // round the trunk.
        const Quat turn = math::Euler(0, a, 0) * math::Euler(24, 0, 0);
        // The centre is moved out 0.2 h along the frond's own direction. With a length of 0.42 h
        // the inner end falls 0.01 h behind the trunk's axis, so the fronds meet.
        m.Box({2.6f, 0.5f, h * 0.42f}, top + turn * Vec3{0, 0, h * 0.2f}, Shade(green, 0.9f + 0.05f * static_cast<float>(f % 3)),
              0.2f, turn);
    }
    m.Ball({1.3f, 1.3f, 1.3f}, top + Vec3{0.6f, -0.8f, 0.6f}, Rgb(120, 80, 40), 6, 4);
    return m.Build("PalmTree");
}

Mesh Cactus(std::uint64_t seed, float height)
{
    Dice dice(seed);
    Model m;
    const float h = height * dice.Range(0.75f, 1.25f);
    const Vec4 green = Vary(Rgb(86, 160, 88), dice);
    m.Cylinder(1.6f, h, {0, 0, 0}, green, 8);
    m.Ball({1.6f, 1.2f, 1.6f}, {0, h, 0}, green, 8, 4);
    for (float side : {-1.f, 1.f}) {
        const float y = h * dice.Range(0.35f, 0.6f), arm = h * dice.Range(0.25f, 0.4f);
        // The stub spans 0.6 to 3.4 from the axis, joining the trunk of radius 1.6 to the upright
        // arm centred at 3.2.
        m.Box({2.8f, 1.6f, 1.6f}, {side * 2.f, y, 0}, green, 0.6f);
        m.Cylinder(1.2f, arm, {side * 3.2f, y, 0}, green, 8);
        m.Ball({1.2f, 1.f, 1.2f}, {side * 3.2f, y + arm, 0}, green, 8, 4);
    }
    if (dice.Unit() < 0.5f) m.Ball({0.9f, 0.6f, 0.9f}, {0, h + 1.f, 0}, Rgb(255, 110, 160), 6, 4);
    return m.Build("Cactus");
}

Mesh Bush(std::uint64_t seed, float size, const Vec4& leaves)
{
    Dice dice(seed);
    Model m;
    for (int i = 0; i < 3; ++i) {
        const float r = size * dice.Range(0.35f, 0.55f);
        // The centre is 0.6 r up and the vertical radius 0.8 r, so each ball sinks 0.2 r into the
        // ground and leaves no gap.
        m.Ball({r, r * 0.8f, r}, {dice.Range(-size, size) * 0.35f, r * 0.6f, dice.Range(-size, size) * 0.35f}, Vary(leaves, dice),
               8, 5);
    }
    return m.Build("Bush");
}

Mesh Mushroom(std::uint64_t seed, float height)
{
    Dice dice(seed);
    Model m;
    const float h = height * dice.Range(0.7f, 1.3f);
    m.Cylinder(h * 0.18f, h * 0.7f, {0, 0, 0}, Rgb(245, 235, 215), 8);
    m.Ball({h * 0.5f, h * 0.3f, h * 0.5f}, {0, h * 0.72f, 0}, Rgb(225, 50, 45), 10, 5);
    for (int i = 0; i < 5; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / 5.f;
        // At 0.3 h from the axis the cap's surface is at 0.96 h. The spots reach 0.97 h, so they
        // barely break through.
        m.Ball({h * 0.08f, h * 0.05f, h * 0.08f}, {std::cos(a) * h * 0.3f, h * 0.92f, std::sin(a) * h * 0.3f}, kWhite, 6, 3);
    }
    return m.Build("Mushroom");
}

Mesh Flowers(std::uint64_t seed, float spread)
{
    Dice dice(seed);
    Model m;
    const Vec4 petals[] = {Rgb(255, 90, 110), Rgb(255, 210, 60), Rgb(250, 250, 250), Rgb(180, 110, 255), Rgb(255, 150, 60)};
    for (int i = 0; i < 9; ++i) {
        const Vec3 at{dice.Range(-spread, spread), 0, dice.Range(-spread, spread)};
        m.Cylinder(0.15f, 1.4f, at, Rgb(70, 140, 60), 4);
        // The argument of Pick has to match the number of petal colours.
        m.Ball({0.7f, 0.35f, 0.7f}, at + Vec3{0, 1.5f, 0}, petals[dice.Pick(5)], 6, 3);
    }
    return m.Build("Flowers");
}

// Ground shapes.

Mesh Rock(std::uint64_t seed, float size, const Vec4& colour)
{
    Dice dice(seed);
    Model m;
    for (int i = 0; i < 3; ++i) {
        const float r = size * dice.Range(0.35f, 0.6f);
        const Quat turn = math::Euler(dice.Range(-20.f, 20.f), dice.Range(0.f, 360.f), dice.Range(-20.f, 20.f));
        // The box is 1.1 r high but its centre lies at 0.4 r, so an upright one is sunk by 0.15 r
        // and looks bedded in.
        const Vec3 at{dice.Range(-size, size) * 0.3f, r * 0.4f, dice.Range(-size, size) * 0.3f};
        m.Box({r * 1.6f, r * 1.1f, r * 1.3f}, at, Vary(colour, dice, 0.1f), r * 0.3f, turn);
    }
    // Shading runs on the merged mesh, so it gives flat facets to all the boxes together.
    return MeshBuilder::FlatShaded(m.Build("Rock"));
}

Mesh Dune(float length, float width, float height, const Vec4& colour)
{
    Model m;
    // `height` is the vertical radius; the lower half lies underground.
    m.Ball({length / 2, height, width / 2}, {0, 0, 0}, colour, 14, 8);
    m.Ball({length / 3, height * 0.7f, width / 3}, {length * 0.2f, 0, width * 0.1f}, Shade(colour, 1.04f), 12, 6);
    return m.Build("Dune");
}

Mesh Mesa(std::uint64_t seed, float size)
{
    Dice dice(seed);
    Model m;
    const Vec4 layers[] = {Rgb(196, 104, 70), Rgb(214, 134, 88), Rgb(186, 92, 62), Rgb(226, 156, 104)};
    float y = 0;
    for (int i = 0; i < 4; ++i) {
        const float h = size * dice.Range(0.14f, 0.22f);
        // Radii step in from 0.75 to 0.57 of `size`, leaving a ledge on each layer. The layers'
        // heights are rolled separately, for a total of 0.56 to 0.88 of `size`.
        const float r = size * (0.75f - 0.06f * static_cast<float>(i));
        m.Cylinder(r, h, {0, y, 0}, layers[i], 9);
        y += h;
    }
    return MeshBuilder::FlatShaded(m.Build("Mesa"));
}

Mesh Mountain(std::uint64_t seed, float height, const Vec4& rock, bool snowCap)
{
    Dice dice(seed);
    Model m;
    m.Cone(height * 0.8f, height, {0, 0, 0}, rock, 7, math::Euler(0, dice.Range(0.f, 60.f), 0));
    m.Cone(height * 0.5f, height * 0.7f, {height * 0.5f, 0, height * 0.1f}, Shade(rock, 0.92f), 6);
    // At 0.625 of the height the rock cone has narrowed to 0.3 of the height, which is the cap's
    // radius. The cap's tip ends at 1.005 heights, just above the rock's.
    if (snowCap) m.Cone(height * 0.3f, height * 0.38f, {0, height * 0.625f, 0}, kSnow, 7);
    return MeshBuilder::FlatShaded(m.Build("Mountain"));
}

Mesh Water(const Vec2& size, const Vec4& colour)
{
    Model m;
    m.Block({size.x, 0.3f, size.y}, {0, 0, 0}, colour);
    // Gentle light streaks on the surface.
    Dice dice(7);
    // One streak per 900 square units: 60 by 60 gives 4, and anything under 900 none. The seed is
    // fixed, so water of the same size has the same streaks. They span 0.3 to 0.4 in y, resting on
    // the surface.
    for (int i = 0; i < static_cast<int>(size.x * size.y / 900.f); ++i)
        m.Box({dice.Range(4.f, 10.f), 0.1f, 0.8f},
              {dice.Range(-size.x, size.x) * 0.45f, 0.35f, dice.Range(-size.y, size.y) * 0.45f}, Mix(colour, kWhite, 0.45f));
    return m.Build("Water");
}

Mesh Crater(float radius, const Vec4& colour)
{
    Model m;
    m.Cylinder(radius, 0.3f, {0, 0, 0}, Shade(colour, 0.7f), 14);
    const int stones = 12;
    for (int i = 0; i < stones; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(stones);
        // The stone's long side is x, and turning by minus the angle points it away from the
        // centre, because a positive yaw swings +x towards -z.
        m.Box({radius * 0.5f, radius * 0.22f, radius * 0.3f}, {std::cos(a) * radius, radius * 0.08f, std::sin(a) * radius},
              Shade(colour, 1.08f), radius * 0.08f, math::Euler(0, -glm::degrees(a), 0));
    }
    return m.Build("Crater");
}

Mesh Crystal(std::uint64_t seed, float height, const Vec4& colour)
{
    Dice dice(seed);
    Model m;
    for (int i = 0; i < 4; ++i) {
        const float h = height * dice.Range(0.4f, 1.f);
        const Quat tilt = math::Euler(dice.Range(-25.f, 25.f), 0, dice.Range(-25.f, 25.f));
        // The feet are scattered over a patch 4 units square whatever the height, so the shards
        // grow from one cluster. Five sides keep them angular.
        m.Cone(h * 0.22f, h, {dice.Range(-2.f, 2.f), 0, dice.Range(-2.f, 2.f)}, Vary(colour, dice, 0.15f), 5, tilt);
    }
    return MeshBuilder::FlatShaded(m.Build("Crystal"));
}

Mesh Iceberg(std::uint64_t seed, float size)
{
    Dice dice(seed);
    Model m;
    const Vec4 ice = Rgb(222, 240, 252), shade = Rgb(170, 212, 240);
    // A six-sided cone repeats every 60 degrees, so this range covers all its distinct
    // orientations.
    m.Cone(size * 0.7f, size * 0.9f, {0, 0, 0}, ice, 6, math::Euler(0, dice.Range(0.f, 60.f), 0));
    m.Cone(size * 0.45f, size * 1.3f, {size * 0.3f, 0, -size * 0.2f}, shade, 5);
    // A low slab joins the two cones at the foot and widens the ice around them.
    m.Block({size * 1.4f, size * 0.3f, size}, {0, 0, 0}, ice, size * 0.1f);
    return MeshBuilder::FlatShaded(m.Build("Iceberg"));
}

Mesh SnowMound(float size)
{
    Model m;
    m.Ball({size, size * 0.35f, size * 0.8f}, {0, 0, 0}, kSnow, 10, 5);
    return m.Build("SnowMound");
}

Mesh Field(const Vec2& size, const Vec4& crop, const Vec4& soil, bool rows)
{
    Model m;
    m.Block({size.x, 0.2f, size.y}, {0, 0, 0}, soil);
    if (rows) {
        // One row per 5 units and never fewer than two: a width of 32 gives 6 rows 5.33 apart,
        // with the crop filling 55% of that pitch.
        const int n = std::max(2, static_cast<int>(size.x / 5.f));
        for (int i = 0; i < n; ++i)
            m.Box({size.x / static_cast<float>(n) * 0.55f, 1.2f, size.y - 2.f},
                  {-size.x / 2 + size.x / static_cast<float>(n) * (static_cast<float>(i) + 0.5f), 0.6f, 0}, crop, 0.4f);
    } else {
        m.Block({size.x - 1.f, 1.6f, size.y - 1.f}, {0, 0.2f, 0}, crop, 0.6f);
    }
    return m.Build("Field");
}

// Buildings and landmarks.

Mesh House(std::uint64_t seed, const Vec4& walls, const Vec4& roof)
{
    Dice dice(seed);
    Model m;
    // Rolled in this order, width, depth, height; the pieces below are placed relative to them so
    // the house stays whole at any roll.
    const float w = dice.Range(18.f, 24.f), d = dice.Range(14.f, 18.f), h = dice.Range(10.f, 14.f);
    m.Block({w, h, d}, {0, 0, 0}, walls, 0.4f);
    // The roof overhangs the walls by 0.8 at each gable end and by 1 along the eaves.
    m.Ridge(w + 1.6f, d + 2.f, dice.Range(6.f, 9.f), {0, h, 0}, roof);
    m.Block({3.f, 6.f, 0.4f}, {-w * 0.22f, 0, d / 2}, kDoor);
    // The strip is moved right to clear the door: for w = 18 the door ends at x = -2.46 and the
    // strip begins at -2.34.
    Windows(m, {w * 0.12f, 0, 0}, w * 0.5f, h, d / 2 + 0.1f, true, 2, 1, kWindow, 4.f);
    Windows(m, {0, 0, 0}, d * 0.6f, h, w / 2 + 0.1f, false, 2, 1, kWindow, 4.f);
    // The chimney starts 2 above the walls, inside the roof, so no underside shows, and ends 7
    // above them.
    m.Block({2.4f, 5.f, 2.4f}, {w * 0.28f, h + 2.f, -d * 0.15f}, Shade(walls, 0.8f));
    return m.Build("House");
}

Mesh Shop(std::uint64_t seed, const Vec4& walls, const Vec4& awning)
{
    Dice dice(seed);
    Model m;
    const float w = dice.Range(22.f, 28.f), d = 16.f, h = dice.Range(14.f, 18.f);
    m.Block({w, h, d}, {0, 0, 0}, walls, 0.4f);
    m.Block({w + 0.6f, 1.2f, d + 0.6f}, {0, h, 0}, Shade(walls, 0.8f));
    m.Box({w * 0.8f, 5.f, 0.3f}, {0, 3.5f, d / 2 + 0.1f}, kWindow);
    // Six strips side by side span the full width in alternating colours, tilted so that the outer
    // edge hangs lower.
    for (int i = 0; i < 6; ++i)
        m.Box({w / 6.f, 0.5f, 4.f}, {-w / 2 + w / 6.f * (static_cast<float>(i) + 0.5f), 7.6f, d / 2 + 1.8f},
              i % 2 == 0 ? awning : kWhite, 0.f, math::Euler(20, 0, 0));
    // The grid's foot is raised to 7, and its height cut by the same amount, to keep these windows
    // above the shop front and awning.
    Windows(m, {0, 7.f, 0}, w * 0.8f, h - 7.f, d / 2 + 0.1f, true, 3, 1, kWindow, 2.f);
    return m.Build("Shop");
}

Mesh Tower(std::uint64_t seed, const Vec3& size, const Vec4& walls)
{
    Dice dice(seed);
    Model m;
    m.Block(size, {0, 0, 0}, walls, 0.6f);
    const int floors = std::max(2, static_cast<int>(size.y / 7.f));
    const Vec4 glass = Mix(kWindow, Rgb(40, 70, 110), dice.Range(0.f, 0.5f));
    // Bands of windows on the faces the camera sees.
    for (int f = 0; f < floors; ++f) {
        // Spreads the bands evenly from y = 4: a tower 60 high has 8 floors 6.75 apart, the last
        // at 51.25, clear of the roof.
        const float y = 4.f + static_cast<float>(f) * (size.y - 6.f) / static_cast<float>(floors);
        // Each box runs right through the tower and sticks out 0.15 at both ends, so two boxes
        // glaze all four sides.
        m.Box({size.x + 0.3f, 2.4f, size.z * 0.8f}, {0, y, 0}, glass);
        m.Box({size.x * 0.8f, 2.4f, size.z + 0.3f}, {0, y, 0}, glass);
    }
    m.Block({size.x * 0.6f, 2.f, size.z * 0.6f}, {0, size.y, 0}, Shade(walls, 0.8f));
    if (dice.Unit() < 0.4f) m.Cylinder(0.4f, 8.f, {0, size.y + 2.f, 0}, Rgb(220, 60, 60), 4);
    return m.Build("Tower");
}

Mesh Church()
{
    Model m;
    m.Block({18.f, 14.f, 30.f}, {0, 0, 0}, Rgb(238, 232, 220), 0.4f);
    // The gable's ridge runs along x, so a quarter turn lines it up with the nave, which is 30
    // long in z.
    m.Ridge(30.f, 20.f, 10.f, {0, 14.f, 0}, Rgb(150, 70, 60), math::Euler(0, 90, 0));
    m.Block({9.f, 28.f, 9.f}, {0, 0, 16.f}, Rgb(238, 232, 220), 0.3f);
    // A four-sided cone has its corners on the axes; turning it 45 degrees sets its edges parallel
    // to the tower. The corner radius of 6.5 then gives a half width of 4.6 over the tower's 4.5.
    m.Cone(6.5f, 16.f, {0, 28.f, 16.f}, Rgb(150, 70, 60), 4, math::Euler(0, 45, 0));
    m.Box({3.f, 4.f, 0.4f}, {0, 20.f, 20.7f}, Rgb(250, 210, 90));
    m.Block({4.f, 7.f, 0.4f}, {0, 0, 20.6f}, kDoor);
    return m.Build("Church");
}

Mesh Barn()
{
    Model m;
    const Vec4 red = Rgb(196, 52, 44), white = Rgb(245, 240, 230);
    m.Block({26.f, 14.f, 20.f}, {0, 0, 0}, red, 0.3f);
    m.Ridge(27.f, 22.f, 9.f, {0, 14.f, 0}, Rgb(90, 80, 80));
    m.Block({9.f, 10.f, 0.5f}, {0, 0, 10.f}, white);
    // This beam and the next are tilted opposite ways about the same centre and form a cross in
    // front of the door panel.
    m.Box({8.f, 0.8f, 0.6f}, {0, 5.f, 10.3f}, red, 0.f, math::Euler(0, 0, 50));
    m.Box({8.f, 0.8f, 0.6f}, {0, 5.f, 10.3f}, red, 0.f, math::Euler(0, 0, -50));
    m.Box({4.f, 3.f, 0.5f}, {0, 17.f, 10.2f}, white);
    return m.Build("Barn");
}

Mesh Silo()
{
    Model m;
    m.Cylinder(5.f, 26.f, {0, 0, 0}, Rgb(200, 205, 210), 12);
    // Hoops at 6.5, 13 and 19.5 are 0.2 wider than the wall so that they stand out from it.
    for (int i = 1; i < 4; ++i) m.Cylinder(5.2f, 0.6f, {0, 6.5f * static_cast<float>(i), 0}, Rgb(150, 155, 165), 12);
    m.Ball({5.f, 4.f, 5.f}, {0, 26.f, 0}, Rgb(196, 52, 44), 12, 6);
    return m.Build("Silo");
}

Mesh Windmill()
{
    Model m;
    m.Cone(6.f, 30.f, {0, 0, 0}, Rgb(240, 236, 225), 8);
    m.Cone(4.f, 6.f, {0, 27.f, 0}, Rgb(140, 80, 60), 8);
    // The offset of 8, half a sail's length, is rotated by the same angle as the sail, so all four
    // inner ends meet at the hub at (0, 29, 4).
    for (int i = 0; i < 4; ++i)
        m.Box({2.4f, 16.f, 0.4f}, Vec3{0, 29.f, 4.f} + math::Euler(0, 0, 90.f * static_cast<float>(i) + 20.f) * Vec3{0, 8.f, 0},
              Rgb(250, 250, 245), 0.f, math::Euler(0, 0, 90.f * static_cast<float>(i) + 20.f));
    return m.Build("Windmill");
}

Mesh HayBale()
{
    Model m;
    // The quarter turn lays the cylinder's axis along x; a centre height equal to the radius rests
    // it on the ground.
    m.Add(MeshBuilder::Cylinder(3.f, 5.f, 10), {0, 3.f, 0}, math::Euler(0, 0, 90), Rgb(232, 196, 96));
    // The discs are centred 0.05 beyond the bale's ends at 2.5, so their outer faces show.
    for (float x : {-2.55f, 2.55f})
        m.Add(MeshBuilder::Cylinder(2.2f, 0.2f, 10), {x, 3.f, 0}, math::Euler(0, 0, 90), Rgb(214, 170, 70));
    return m.Build("HayBale");
}

Mesh Factory(std::uint64_t seed, const Vec4& walls)
{
    Dice dice(seed);
    Model m;
    const float w = dice.Range(36.f, 48.f), d = dice.Range(24.f, 30.f), h = dice.Range(12.f, 16.f);
    m.Block({w, h, d}, {0, 0, 0}, walls, 0.3f);
    // A saw-tooth roof of north lights.
    const int teeth = static_cast<int>(w / 9.f);
    // The tooth count comes from dividing the width by 9 and dropping the fraction; the pitch is
    // then stretched to fit. A width of 40 gives 4 teeth, each 10 wide.
    for (int i = 0; i < teeth; ++i) {
        const float x = -w / 2 + w / static_cast<float>(teeth) * (static_cast<float>(i) + 0.5f);
        // A turn about z lifts the +x edge of each slope; the upright pane below closes that high
        // side.
        m.Box({w / static_cast<float>(teeth) * 0.95f, 0.6f, d * 0.9f}, {x, h + 2.5f, 0}, Rgb(120, 125, 135), 0.f,
              math::Euler(0, 0, 28));
        m.Box({0.4f, 4.f, d * 0.9f}, {x + w / static_cast<float>(teeth) * 0.42f, h + 2.f, 0}, kWindow);
    }
    m.Block({10.f, 8.f, 0.5f}, {-w * 0.25f, 0, d / 2}, Rgb(240, 190, 60));
    for (int i = 0; i < 4; ++i)
        m.Box({1.f, 8.f, 0.5f}, {-w * 0.25f - 3.6f + 2.4f * static_cast<float>(i), 4.f, d / 2 + 0.3f}, Rgb(60, 60, 60));
    Windows(m, {w * 0.15f, 0, 0}, w * 0.5f, h, d / 2 + 0.1f, true, 4, 1, kWindow, 5.f);
    return m.Build("Factory");
}

Mesh Chimney(float height)
{
    Model m;
    m.Cylinder(3.2f, height, {0, 0, 0}, Rgb(180, 90, 70), 10);
    // The white band spans 5 to 2 below the rim and the red one 9 to 6 below it.
    for (int i = 1; i <= 2; ++i)
        m.Cylinder(3.4f, 3.f, {0, height - 4.f * static_cast<float>(i) - 1.f, 0}, i == 1 ? kWhite : Rgb(220, 60, 50), 10);
    // Smoke rising from the top.
    for (int i = 0; i < 4; ++i) {
        // The puffs grow from radius 3 to 6.6 while drifting 2 sideways and 5 up each time, and
        // turn paler as they go.
        const float r = 3.f + 1.2f * static_cast<float>(i);
        m.Ball({r, r * 0.8f, r}, {2.f * static_cast<float>(i), height + 3.f + 5.f * static_cast<float>(i), 0},
               Mix(Rgb(190, 190, 195), kWhite, 0.2f * static_cast<float>(i)), 8, 5);
    }
    return m.Build("Chimney");
}

Mesh Tank(float radius, float height, const Vec4& colour)
{
    Model m;
    m.Cylinder(radius, height, {0, 0, 0}, colour, 14);
    m.Ball({radius, radius * 0.35f, radius}, {0, height, 0}, Shade(colour, 0.92f), 14, 6);
    m.Cylinder(radius + 0.2f, 0.8f, {0, height * 0.5f, 0}, Shade(colour, 0.8f), 14);
    m.Box({0.6f, height, 0.6f}, {radius + 0.4f, height / 2, 0}, Rgb(120, 120, 120));
    return m.Build("Tank");
}

Mesh Container(std::uint64_t seed)
{
    Dice dice(seed);
    const Vec4 colours[] = {Rgb(210, 70, 50), Rgb(40, 110, 190), Rgb(240, 170, 40), Rgb(60, 150, 90), Rgb(120, 120, 130)};
    const Vec4 c = colours[dice.Pick(5)];
    Model m;
    m.Block({24.f, 9.f, 9.f}, {0, 0, 0}, c, 0.2f);
    // Nine ribs from x = -11 to 11 stand 0.15 out from both long sides. They stop short of the
    // roof at 8.7, leaving it smooth.
    for (int i = 0; i < 9; ++i) m.Box({0.5f, 8.4f, 9.3f}, {-11.f + 2.75f * static_cast<float>(i), 4.5f, 0}, Shade(c, 0.85f));
    return m.Build("Container");
}

Mesh Pyramid(float size, const Vec4& stone)
{
    Model m;
    // Stepped courses under a smooth cap.
    const int courses = 6;
    for (int i = 0; i < courses; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(courses);
        const float w = size * (1.f - t);
        // Size 60 gives widths of 60, 50 and so on down to 10, each course 6 high. The extra 0.01
        // makes a course reach into the one above, so no seam can open.
        m.Block({w, size * 0.6f / static_cast<float>(courses) + 0.01f, w}, {0, size * 0.6f * t, 0},
                Shade(stone, 1.f - 0.03f * static_cast<float>(i % 2)));
    }
    // Turned 45 degrees, a corner radius of 0.707 times the last course's width gives a square
    // base exactly as wide as that course.
    m.Cone(size * 0.707f / static_cast<float>(courses) * 1.f, size * 0.1f, {0, size * 0.6f, 0}, Rgb(250, 220, 120), 4,
           math::Euler(0, 45, 0));
    return MeshBuilder::FlatShaded(m.Build("Pyramid"));
}

Mesh Obelisk(float height)
{
    Model m;
    m.Block({7.f, 2.f, 7.f}, {0, 0, 0}, Rgb(200, 170, 120));
    m.Cone(3.6f, height * 1.3f, {0, 2.f, 0}, Rgb(226, 196, 140), 4, math::Euler(0, 45, 0));
    m.Cone(1.f, height * 0.1f, {0, 2.f + height * 0.85f, 0}, Rgb(250, 214, 90), 4, math::Euler(0, 45, 0));
    return MeshBuilder::FlatShaded(m.Build("Obelisk"));
}

Mesh Sphinx()
{
    Model m;
    const Vec4 stone = Rgb(222, 186, 126);
    m.Block({12.f, 4.f, 30.f}, {0, 0, 0}, Shade(stone, 0.9f));
    m.Block({10.f, 8.f, 22.f}, {0, 4.f, -3.f}, stone, 2.f);
    m.Block({8.f, 9.f, 8.f}, {0, 8.f, 10.f}, stone, 1.4f);
    // The headdress is wider than the head, 10 against 8, but shorter from front to back, so it
    // shows at the sides and leaves the face free.
    m.Block({10.f, 7.f, 3.f}, {0, 9.f, 8.f}, Rgb(60, 110, 170), 0.8f);
    for (float side : {-1.f, 1.f}) m.Block({3.f, 2.5f, 10.f}, {side * 3.5f, 4.f, 13.f}, stone, 1.f);
    return m.Build("Sphinx");
}

Mesh Temple()
{
    Model m;
    const Vec4 stone = Rgb(230, 200, 150);
    m.Block({40.f, 3.f, 22.f}, {0, 0, 0}, Shade(stone, 0.9f));
    // Column pairs run from x = -15 to 15 and fill the 14 units between the base's top at 3 and
    // the slab at 17; change these heights together.
    for (int i = 0; i < 6; ++i)
        for (float z : {-7.f, 7.f}) m.Cylinder(1.8f, 14.f, {-15.f + 6.f * static_cast<float>(i), 3.f, z}, stone, 8);
    m.Block({40.f, 3.f, 20.f}, {0, 17.f, 0}, Shade(stone, 1.05f));
    return m.Build("Temple");
}

Mesh Cabin(std::uint64_t seed, bool snowy)
{
    Dice dice(seed);
    Model m;
    const Vec4 logs = Vary(Rgb(150, 100, 62), dice);
    m.Block({18.f, 9.f, 14.f}, {0, 0, 0}, logs, 0.3f);
    // The dark bands are 0.4 larger than the walls in x and z, so one box marks a log joint on all
    // four sides.
    for (int i = 0; i < 4; ++i) m.Box({18.4f, 0.5f, 14.4f}, {0, 1.5f + 2.2f * static_cast<float>(i), 0}, Shade(logs, 0.8f));
    m.Ridge(20.f, 17.f, 7.f, {0, 9.f, 0}, snowy ? kSnow : Rgb(120, 60, 45));
    m.Block({3.f, 6.f, 0.4f}, {-3.f, 0, 7.f}, kDoor);
    m.Box({3.f, 3.f, 0.3f}, {4.f, 5.f, 7.1f}, Rgb(255, 220, 130));
    m.Block({2.4f, 6.f, 2.4f}, {5.f, 11.f, -3.f}, Rgb(120, 110, 105));
    return m.Build("Cabin");
}

Mesh Igloo(float size)
{
    Model m;
    m.Ball({size, size * 0.8f, size}, {0, 0, 0}, Rgb(240, 248, 255), 12, 8);
    m.Box({size * 0.6f, size * 0.5f, size * 0.8f}, {0, size * 0.25f, size * 0.8f}, Rgb(236, 244, 252), size * 0.25f);
    m.Box({size * 0.35f, size * 0.35f, 0.3f}, {0, size * 0.2f, size * 1.2f}, Rgb(70, 90, 120));
    // Block joints.
    for (int i = 1; i < 3; ++i) {
        const float y = size * 0.8f * static_cast<float>(i) / 3.f;
        // The radius of the dome at this height, from the ellipse equation: 0.943 of `size` at one
        // third and 0.745 at two thirds. The extra 0.1 lets the ring show outside the dome.
        const float r = size * std::sqrt(1.f - std::pow(static_cast<float>(i) / 3.f, 2.f)) + 0.1f;
        m.Cylinder(r, 0.3f, {0, y, 0}, Rgb(200, 220, 240), 12);
    }
    return m.Build("Igloo");
}

Mesh ResearchHut()
{
    Model m;
    m.Block({22.f, 9.f, 12.f}, {0, 1.f, 0}, Rgb(230, 90, 60), 1.f);
    for (float x : {-9.f, 9.f}) m.Block({1.f, 1.f, 10.f}, {x, 0, 0}, Rgb(80, 80, 90));
    // The foot is raised by 1 like the body, which stands on runners 1 high.
    Windows(m, {0, 1.f, 0}, 16.f, 9.f, 6.1f, true, 3, 1, kWindow, 3.f);
    m.Cylinder(0.4f, 14.f, {8.f, 10.f, -3.f}, Rgb(200, 200, 200), 4);
    m.Box({4.f, 0.4f, 0.4f}, {8.f, 22.f, -3.f}, Rgb(200, 200, 200));
    return m.Build("ResearchHut");
}

Mesh Dome(float radius, const Vec4& glass)
{
    Model m;
    m.Cylinder(radius + 1.f, 2.f, {0, 0, 0}, Rgb(200, 204, 214), 16);
    // The sphere is centred on top of the base ring, so the visible dome is a half sphere and the
    // rest is hidden inside the ring and below it.
    m.Ball({radius, radius, radius}, {0, 2.f, 0}, glass, 16, 10);
    for (int i = 0; i < 4; ++i)
        m.Box({0.5f, radius * 2.f, 0.5f}, {0, 2.f + radius * 0.4f, 0}, Rgb(230, 232, 240), 0.f,
              math::Euler(0, 45.f * static_cast<float>(i), 0));
    m.Block({radius * 0.5f, radius * 0.4f, radius * 0.7f}, {0, 0, radius}, Rgb(220, 222, 230), 0.6f);
    return m.Build("Dome");
}

Mesh Antenna()
{
    Model m;
    m.Cylinder(0.8f, 14.f, {0, 0, 0}, Rgb(200, 200, 210), 6);
    m.Ball({7.f, 2.f, 7.f}, {0, 15.f, 0}, Rgb(235, 238, 245), 12, 4);
    // The rod rises from the middle of the dish to 19, where the red ball sits; the part below 17
    // is hidden inside the dish.
    m.Cylinder(0.3f, 4.f, {0, 15.f, 0}, Rgb(200, 200, 210), 4);
    m.Ball({0.8f, 0.8f, 0.8f}, {0, 19.f, 0}, Rgb(255, 80, 80), 6, 4);
    return m.Build("Antenna");
}

Mesh Rover()
{
    Model m;
    m.Block({8.f, 3.f, 12.f}, {0, 2.5f, 0}, Rgb(235, 235, 240), 0.6f);
    m.Block({6.f, 0.4f, 8.f}, {0, 5.5f, -1.f}, Rgb(60, 80, 150));
    m.Cylinder(0.3f, 4.f, {2.f, 5.5f, 4.f}, Rgb(160, 160, 170), 4);
    m.Ball({1.2f, 1.f, 1.2f}, {2.f, 10.f, 4.f}, Rgb(240, 200, 80), 6, 4);
    // Six wheels with their axles turned along x. The centre height equals the radius, so they
    // touch the ground.
    for (float x : {-4.5f, 4.5f})
        for (float z : {-4.f, 0.f, 4.f})
            m.Add(MeshBuilder::Cylinder(1.4f, 1.2f, 8), {x, 1.4f, z}, math::Euler(0, 0, 90), Rgb(60, 60, 70));
    return m.Build("Rover");
}

Mesh Planet(float radius, const Vec4& colour, const Vec4& ring)
{
    Model m;
    // The planet is centred on the origin instead of standing on it, so whoever places it has to
    // allow for the radius.
    m.Ball({radius, radius, radius}, {0, 0, 0}, colour, 20, 12);
    // A flattened ball makes the belt: 0.3 radii up the planet is 0.954 radii wide and the belt
    // 1.01, so it shows all round.
    m.Ball({radius * 1.01f, radius * 0.2f, radius * 1.01f}, {0, radius * 0.3f, 0}, Shade(colour, 0.85f), 20, 4);
    // The ring is a solid disc passing through the planet, which hides its middle.
    m.Add(MeshBuilder::Cylinder(radius * 1.8f, 0.5f, 24), {0, 0, 0}, math::Euler(14, 0, 8), ring);
    return m.Build("Planet");
}

Mesh LifeguardTower()
{
    Model m;
    for (float x : {-3.f, 3.f})
        for (float z : {-3.f, 3.f}) m.Box({0.8f, 12.f, 0.8f}, {x, 6.f, z}, Rgb(240, 240, 235));
    m.Block({9.f, 5.f, 9.f}, {0, 12.f, 0}, Rgb(230, 70, 60), 0.4f);
    m.Ridge(10.f, 10.f, 3.f, {0, 17.f, 0}, Rgb(250, 250, 245));
    m.Box({4.f, 0.5f, 9.f}, {0, 6.f, 6.f}, Rgb(200, 160, 110), 0.f, math::Euler(-50, 0, 0));
    return m.Build("LifeguardTower");
}

Mesh Parasol(std::uint64_t seed)
{
    Dice dice(seed);
    const Vec4 colours[] = {Rgb(240, 80, 80), Rgb(60, 150, 230), Rgb(255, 200, 60), Rgb(80, 200, 140), Rgb(255, 140, 190)};
    const Vec4 c = colours[dice.Pick(5)];
    Model m;
    m.Cylinder(0.3f, 9.f, {0, 0, 0}, kWhite, 4);
    m.Cone(6.f, 2.6f, {0, 8.f, 0}, c, 8);
    // A flat white cone at the same foot, 0.1 wider than the canopy, shows as a hem round its
    // edge.
    m.Cone(6.1f, 0.6f, {0, 8.f, 0}, kWhite, 8);
    m.Block({4.f, 0.2f, 8.f}, {5.f, 0, 2.f}, dice.Unit() < 0.5f ? Rgb(255, 255, 255) : c);
    return m.Build("Parasol");
}

Mesh Sailboat(std::uint64_t seed)
{
    Dice dice(seed);
    Model m;
    m.Box({5.f, 2.5f, 16.f}, {0, 1.f, 0}, kWhite, 1.f);
    m.Cylinder(0.3f, 16.f, {0, 2.f, 1.f}, Rgb(150, 110, 80), 4);
    // Three sides are enough for the cone to read as a sail.
    m.Cone(5.f, 14.f, {0, 3.f, -2.5f}, dice.Unit() < 0.5f ? Rgb(255, 250, 240) : Rgb(255, 120, 100), 3, math::Euler(0, 90, 0));
    return m.Build("Sailboat");
}

Mesh Billboard(const Vec4& panel)
{
    Model m;
    for (float x : {-6.f, 6.f}) m.Box({0.8f, 12.f, 0.8f}, {x, 6.f, 0}, Rgb(120, 120, 130));
    m.Block({20.f, 9.f, 1.f}, {0, 11.f, 0}, Rgb(245, 245, 245), 0.3f);
    // The panel's front is at z = 0.75, ahead of the board's at 0.5; the disc that follows stands
    // further out again.
    m.Box({18.f, 7.f, 0.3f}, {0, 15.5f, 0.6f}, panel);
    m.Ball({3.f, 3.f, 0.4f}, {-4.f, 15.5f, 0.9f}, Rgb(255, 220, 60), 10, 2);
    return m.Build("Billboard");
}

// Creatures and small things.

Mesh Penguin(std::uint64_t seed)
{
    Dice dice(seed);
    Model m;
    // One factor scales sizes and offsets alike, so the parts stay joined at any roll; new parts
    // must use it in both places.
    const float s = dice.Range(0.85f, 1.15f);
    m.Ball({2.f * s, 3.2f * s, 1.8f * s}, {0, 3.2f * s, 0}, Rgb(35, 40, 55), 10, 6);
    m.Ball({1.5f * s, 2.6f * s, 1.f * s}, {0, 3.f * s, 0.9f * s}, kWhite, 10, 6);
    m.Ball({1.4f * s, 1.3f * s, 1.4f * s}, {0, 6.6f * s, 0}, Rgb(35, 40, 55), 8, 5);
    // A quarter turn about x points the tip along +z, forwards.
    m.Cone(0.5f * s, 1.2f * s, {0, 6.4f * s, 1.2f * s}, Rgb(250, 160, 40), 5, math::Euler(90, 0, 0));
    for (float x : {-0.8f, 0.8f}) m.Block({1.f * s, 0.4f * s, 1.4f * s}, {x * s, 0, 0.5f * s}, Rgb(250, 160, 40));
    return m.Build("Penguin");
}

Mesh Snowman()
{
    Model m;
    // The balls overlap so that the figure holds together: this one tops out at 7.0 and the next
    // begins at 5.8.
    m.Ball({4.f, 3.6f, 4.f}, {0, 3.4f, 0}, kSnow, 10, 6);
    m.Ball({2.8f, 2.6f, 2.8f}, {0, 8.4f, 0}, kSnow, 10, 6);
    m.Ball({2.f, 2.f, 2.f}, {0, 12.f, 0}, kSnow, 10, 6);
    m.Cone(0.5f, 2.4f, {0, 12.f, 2.f}, Rgb(250, 130, 30), 6, math::Euler(90, 0, 0));
    m.Cylinder(2.1f, 0.3f, {0, 13.5f, 0}, Rgb(40, 40, 50), 10);
    m.Cylinder(1.4f, 2.4f, {0, 13.6f, 0}, Rgb(40, 40, 50), 10);
    m.Box({5.f, 0.8f, 0.8f}, {0, 10.2f, 0}, Rgb(220, 50, 50), 0.3f);
    return m.Build("Snowman");
}

Mesh Cow(std::uint64_t seed)
{
    Dice dice(seed);
    Model m;
    const bool brown = dice.Unit() < 0.4f;
    const Vec4 hide = brown ? Rgb(150, 100, 70) : kWhite, spot = Rgb(40, 40, 45);
    m.Block({5.f, 4.5f, 9.f}, {0, 3.f, 0}, hide, 1.f);
    if (!brown) {
        // This patch is 0.1 proud of both flanks, while the next one reaches out on the +x side
        // alone.
        m.Box({5.2f, 2.f, 2.5f}, {0, 5.6f, -1.5f}, spot);
        m.Box({2.f, 2.5f, 2.f}, {2.f, 4.f, 2.f}, spot);
    }
    m.Block({3.4f, 3.4f, 3.4f}, {0, 5.f, 5.4f}, hide, 0.8f);
    m.Block({3.f, 1.4f, 1.2f}, {0, 5.f, 7.2f}, Rgb(245, 180, 170), 0.4f);
    for (float x : {-1.8f, 1.8f})
        for (float z : {-3.f, 3.f}) m.Block({1.2f, 3.f, 1.2f}, {x, 0, z}, hide);
    return m.Build("Cow");
}

Mesh Camel()
{
    Model m;
    const Vec4 fur = Rgb(200, 150, 90);
    // The body's foot at 6 matches the height of the legs.
    m.Block({4.f, 4.f, 10.f}, {0, 6.f, 0}, fur, 1.4f);
    m.Ball({2.2f, 2.4f, 2.4f}, {0, 10.f, -1.5f}, fur, 8, 5);
    m.Box({1.8f, 7.f, 1.8f}, {0, 11.f, 5.5f}, fur, 0.6f, math::Euler(-25, 0, 0));
    m.Block({2.2f, 2.f, 4.f}, {0, 13.f, 8.f}, fur, 0.8f);
    for (float x : {-1.3f, 1.3f})
        for (float z : {-3.5f, 3.5f}) m.Block({1.f, 6.f, 1.f}, {x, 0, z}, Shade(fur, 0.9f));
    return m.Build("Camel");
}

Mesh Bench()
{
    Model m;
    m.Block({10.f, 0.6f, 3.f}, {0, 2.4f, 0}, Rgb(170, 110, 60));
    m.Box({10.f, 2.f, 0.5f}, {0, 4.4f, -1.4f}, Rgb(170, 110, 60));
    for (float x : {-4.f, 4.f}) m.Block({0.6f, 2.4f, 2.6f}, {x, 0, 0}, Rgb(60, 60, 65));
    return m.Build("Bench");
}

Mesh FenceRun(float length, const Vec4& colour)
{
    Model m;
    // A post about every 5 units with one at both ends: length 20 gives 5. The minimum of two also
    // keeps the division by posts - 1 below from being by zero.
    const int posts = std::max(2, static_cast<int>(length / 5.f) + 1);
    for (int i = 0; i < posts; ++i)
        m.Block({0.8f, 4.f, 0.8f}, {length * static_cast<float>(i) / static_cast<float>(posts - 1), 0, 0}, colour);
    // The run starts at x = 0 and extends to `length`, unlike the models centred on their origin,
    // so the rails are centred at half the length.
    for (float y : {1.5f, 3.2f}) m.Box({length, 0.6f, 0.4f}, {length / 2, y, 0}, colour);
    return m.Build("Fence");
}

Mesh Log(float length)
{
    Model m;
    m.Add(MeshBuilder::Cylinder(1.6f, length, 8), {0, 1.6f, 0}, math::Euler(0, 0, 90), kBark);
    return m.Build("Log");
}

Mesh Tent(const Vec4& cloth)
{
    Model m;
    // A gable standing on the ground is the whole tent; the quarter turn brings its triangular end
    // to z = 6, with the dark opening just in front.
    m.Ridge(12.f, 10.f, 7.f, {0, 0, 0}, cloth, math::Euler(0, 90, 0));
    m.Box({3.f, 4.f, 0.3f}, {0, 2.f, 6.1f}, Shade(cloth, 0.6f));
    return m.Build("Tent");
}

// Ground textures.

engine::Texture GroundTexture(GroundKind kind, const Vec4& base, std::uint64_t seed)
{
    constexpr int kSize = 64;
    // A small grid of random values, smoothly blended: soft blotches that tile.
    Dice dice(seed);
    float noise[8][8];
    for (auto& row : noise)
        for (float& v : row) v = dice.Unit();
    auto blotch = [&](int x, int y) {
        // The 8 by 8 grid covers 64 texels, 8 per cell: x = 20 gives 2.5, halfway between columns
        // 2 and 3.
        const float fx = static_cast<float>(x) / kSize * 8.f, fy = static_cast<float>(y) / kSize * 8.f;
        const int x0 = static_cast<int>(fx) % 8, y0 = static_cast<int>(fy) % 8;
        const float tx = fx - std::floor(fx), ty = fy - std::floor(fy);
        // Smoothstep weights flatten out at the cell borders, which hides the grid lines that
        // plain linear blending would leave.
        const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
        // Wrapping the neighbour index makes the last column blend into the first, so the blotches
        // continue across the texture's edge.
        const float a = glm::mix(noise[y0][x0], noise[y0][(x0 + 1) % 8], sx);
        const float b = glm::mix(noise[(y0 + 1) % 8][x0], noise[(y0 + 1) % 8][(x0 + 1) % 8], sx);
        return glm::mix(a, b, sy);
    };
    std::vector<float> speck(kSize * kSize);
    for (float& v : speck) v = dice.Unit();
    engine::Texture texture = engine::Texture::Generate("Ground", kSize, kSize, [&](int x, int y) {
        // Specks come two texels square, so they read as tufts and pebbles rather than grain.
        const float n = blotch(x, y), s = speck[static_cast<std::size_t>((y / 2) * kSize + x / 2)];
        Vec4 c = base;
        switch (kind) {
        case GroundKind::Grass:
            c = Shade(base, 0.92f + 0.14f * n);
            // A speck replaces the blotch shade instead of adding to it, so tufts have the same
            // brightness everywhere.
            if (s > 0.93f) c = Shade(base, 1.16f);
            break;
        case GroundKind::Sand:
            // Wind ripples.
            c = Shade(base, 0.95f + 0.06f * std::sin((static_cast<float>(y) + n * 6.f) * 0.8f) + 0.04f * n);
            break;
        case GroundKind::Snow: c = Mix(base, Vec4{1.f}, 0.3f * n + (s > 0.97f ? 0.5f : 0.f)); break;
        case GroundKind::Ice:
            c = Shade(base, 0.94f + 0.1f * n);
            // With integers, less than 1 means exactly 0, so this picks texels where (x + 2y) % 37
            // is 18: thin slanted cracks 37 texels apart in x. The blotch test breaks them into
            // pieces.
            if (std::abs((x + y * 2) % 37 - 18) < 1 && n > 0.4f) c = Mix(c, Vec4{1.f}, 0.6f);
            break;
        case GroundKind::Concrete:
            c = Shade(base, 0.95f + 0.08f * n + (s > 0.9f ? -0.05f : 0.f));
            // Joints fall at 0 and 32 in both directions, dividing the texture into four slabs,
            // and they override blotches and specks.
            if (x % 32 == 0 || y % 32 == 0) c = Shade(base, 0.82f);
            break;
        case GroundKind::Soil: c = Shade(base, 0.88f + 0.2f * n + (s > 0.85f ? 0.08f : 0.f)); break;
        case GroundKind::ForestFloor: c = Mix(Shade(base, 0.85f + 0.2f * n), Rgb(120, 90, 50), s > 0.9f ? 0.5f : 0.f); break;
        case GroundKind::Regolith:
            c = Shade(base, 0.85f + 0.25f * n);
            if (s > 0.96f) c = Shade(base, 0.7f);
            break;
        case GroundKind::Paving: {
            const bool joint = x % 16 == 0 || (y % 16 == 0);
            c = joint ? Shade(base, 0.8f) : Shade(base, 0.96f + 0.06f * n);
            break;
        }
        case GroundKind::Pebbles: c = Shade(base, 0.92f + 0.1f * n + (s > 0.88f ? 0.08f : 0.f)); break;
        }
        // The ground is opaque whatever alpha `base` carries or the mixing yields.
        c.a = 1.f;
        return c;
    });
    return texture;
}

}  // namespace GamePlay::Art
