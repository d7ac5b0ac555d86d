/*
 * Builds the board's meshes, textures and particle settings from numbers in code. Mesh functions
 * gather primitives in a MeshBuilder, place them round the piece's own origin and return the built
 * mesh. Theme numbers start at 1 and wrap round, so a number past the last theme reuses an earlier
 * look. The road texture's layout is shared with the two road pieces through kStraightShare, so
 * the three have to change together. The figure functions likewise share one table of looks, which
 * keeps the body, limbs and joint points of a theme matched.
 */
#include "level/BoardArt.h"

#include <algorithm>
#include <cmath>

#include "level/ArtKit.h"
#include "level/BoardGeometry.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/ParticleSystem.h"

namespace GamePlay::Art {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Texture;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;
namespace geo = Geometry;

namespace {

constexpr float kPi = 3.14159265f;
const Vec4 kWhite{1.f};

// The road textures' rows: a straight piece's markings, then a plain patch for the corners.
constexpr int kStraightRows = 32, kRoadTextureRows = 128;
// 32 / 128 = 0.25: v from 0 to 0.25 covers the marked rows, and v from 0.25 to 1 the plain ones.
constexpr float kStraightShare = static_cast<float>(kStraightRows) / static_cast<float>(kRoadTextureRows);

// A 0..1 hash of a texel, for grain.
float Grain(int x, int y, int seed = 0)
{
    // The products are unsigned so that overflow wraps instead of being undefined. The shifts
    // below fold high bits into the low 16, the only ones returned, and 0xffff gives exactly 1.
    // The same texel and seed give the same grain on every run.
    unsigned h =
        static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^ static_cast<unsigned>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.f;
}

// A plane whose uv runs over only part of a texture.
Mesh PlaneOnUv(const Vec2& size, const Vec2& uvLow, const Vec2& uvHigh)
{
    Mesh plane = MeshBuilder::Plane(size);
    // The plane's own 0..1 uv serves as the mixing factor for each axis: with v limits 0 and 0.25,
    // a v of 0.5 becomes 0.125.
    for (auto& uv : plane.uvs) uv = glm::mix(uvLow, uvHigh, uv);
    return plane;
}

// Each band is centred half a step in from its start, so the bands fill size.z exactly: a length
// of 6 in 3 bands has a step of 2 and centres at -2, 0 and 2. Even bands take `a`, so an odd count
// begins and ends with the same colour.
void Stripes(MeshBuilder& b, const Vec3& size, const Vec3& at, int count, const Vec4& a, const Vec4& c, float bevel = 0.2f)
{
    // `count` bands along z, alternating colours.
    const float step = size.z / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        b.Add(Rounded({size.x, size.y, step}, bevel), At(at + Vec3{0, 0, -size.z / 2 + step * (static_cast<float>(i) + 0.5f)}),
              i % 2 == 0 ? a : c);
}

}  // namespace

engine::MaterialRef Painted(const std::string& name, const Vec4& tint)
{
    auto material = engine::Material::Create(engine::Material::kLit, name);
    material->SetColor(tint);
    return material;
}

engine::MaterialRef Outlined(const std::string& name, float width)
{
    // Painted's default white tint is kept, so the outline width is the only thing set beyond a
    // plain painted material.
    auto material = Painted(name);
    material->SetFloat(engine::Material::kOutlineWidth, width);
    return material;
}

// Roads.

std::string RoadTexturePath(int theme) { return "Road/RoadTexture/road-texture" + std::to_string(theme); }

Texture RoadTexture(int theme)
{
    // Two parts at one density, a texel for every 30/96 of a unit: the bottom 32 rows are a
    // straight piece, 30 across (u) and 10 along (v), with its markings; the 96 rows above are a
    // plain 30 x 30 patch of the same surface for the corners.
    constexpr int kW = 96, kH = kRoadTextureRows;
    // Numbers below 1 count as 1 and larger ones wrap: theme 6 gives (6 - 1) % 5 = 0, the asphalt.
    // The path above keeps the number as given.
    const int t = (std::max(theme, 1) - 1) % kRoadThemes;
    Texture texture = Texture::Generate(RoadTexturePath(theme), kW, kH, [t](int x, int y) {
        const bool plain = y >= kStraightRows;
        // Four texels on each side, 4 x 30/96 = 1.25 units. Corners have no edge because `plain`
        // rules it out.
        const bool edge = !plain && (x <= 3 || x >= kW - 4);
        // Columns 47 and 48 straddle the middle of the 96. Rows 0 to 17 of the 32 are painted and
        // 14 left bare, so each straight piece carries one dash and a row of pieces reads as a
        // broken line.
        const bool centre = !plain && (x == 47 || x == 48) && y % 32 < 18;
        const float g = Grain(x, y, t);
        Vec4 c;
        switch (t) {
        case 0:  // asphalt, white lines
            c = Shade(Hex(0x4E5460), 0.94f + 0.1f * g);
            if (edge || centre) c = Rgb(246, 246, 240);
            break;
        case 1: {  // red bricks in a running bond, grey kerbs
            // A brick is 12 texels by 6, counting one column and one row of mortar, and odd rows
            // slide by half a brick. At y = 6 the row is 1, so mortar falls at x = 6, 18 and so
            // on. Grain is taken per brick, not per texel, which gives each brick a single shade.
            const int row = y / 6, col = (x + (row % 2) * 6) / 12;
            const bool mortar = y % 6 == 0 || (x + (row % 2) * 6) % 12 == 0;
            c = mortar ? Rgb(214, 196, 180) : Shade(Hex(0xB5523B), 0.88f + 0.2f * Grain(col, row, 7));
            if (edge) c = Rgb(190, 190, 196);
            break;
        }
        case 2: {  // cobbles: rounded stones in rows
            const int row = y / 8, shift = (row % 2) * 4;
            // Offsets from the middle of an 8 x 8 stone run from -3.5 to 3.5. With the limit of
            // 13, the middle of a side stays stone (12.25 + 0.25 = 12.5) while the corners become
            // joint (12.25 + 12.25 = 24.5), which rounds the stone.
            const float u = static_cast<float>((x + shift) % 8) - 3.5f, v = static_cast<float>(y % 8) - 3.5f;
            const bool joint = u * u + v * v > 13.f;
            c = joint ? Rgb(88, 86, 92) : Shade(Hex(0x9C9AA3), 0.85f + 0.25f * Grain((x + shift) / 8, row, 3));
            if (edge) c = Rgb(230, 226, 214);
            break;
        }
        case 3: {  // a sand track with two tyre ruts
            c = Shade(Hex(0xD8B47A), 0.93f + 0.12f * g);
            // The ruts mirror each other about the centre line: 95 - 22 = 73 and 95 - 32 = 63.
            const bool rut = !plain && ((x >= 22 && x <= 32) || (x >= 63 && x <= 73));
            if (rut) c = Shade(Hex(0xC29A62), 0.95f + 0.08f * g);
            // About one texel in 25 becomes a pebble. This comes after the ruts so pebbles show in
            // them too, and before the edge so the border stays unbroken.
            if (g > 0.96f) c = Rgb(150, 120, 90);
            if (edge) c = Rgb(170, 130, 84);
            break;
        }
        default:  // neon: a dark road with glowing edges and a magenta centre
            c = Shade(Hex(0x1C1B33), 0.9f + 0.15f * g);
            if (edge) c = Hex(0x27E8FF);
            // The one column inside each edge, 4 and 91, is half edge colour and half road, which
            // softens the step like a glow.
            if (!plain && (x == 4 || x == kW - 5)) c = Mix(Hex(0x27E8FF), Hex(0x1C1B33), 0.5f);
            if (centre) c = Hex(0xFF3FD0);
            break;
        }
        c.a = 1.f;
        return c;
    });
    // Point sampling keeps the texels sharp. Linear filtering would also blend rows 31 and 32,
    // where the two parts meet, and bring a trace of the markings into the corners.
    texture.filter = engine::TextureFilter::Point;
    return texture;
}

void RegisterRoadTextures()
{
    // Themes count from 1, as RoadTexture expects, and each picture is stored under the same path
    // it was generated with.
    for (int n = 1; n <= kRoadThemes; ++n)
        engine::TextureCache::Add(RoadTexturePath(n), std::make_shared<const Texture>(RoadTexture(n)));
}

Mesh RoadStraight()
{
    MeshBuilder road;
    // Shifting by half the length puts the pivot at the near end, so the piece runs from z = 0 to
    // -kRoadPieceLength. The height of 0.05 keeps it above the lot surface, which lies at 0.01.
    road.Add(PlaneOnUv({geo::kRoadWidth, geo::kRoadPieceLength}, {0.f, 0.f}, {1.f, kStraightShare}),
             At({0, 0.05f, -geo::kRoadPieceLength / 2}));
    return road.Build("RoadStraight");
}

// The centre at (15, -15) and the kerb positions are written for a road 30 wide, though the plane
// takes its size from kRoadWidth; a new width needs these numbers changed as well. The kerb is 3
// wide, so at 28.5 it ends exactly on the corner's border at 30, and at 1.5 on the border at 0.
Mesh RoadCorner(bool exit)
{
    MeshBuilder road;
    // The texture's plain patch: corners show the surface without markings, at its own scale.
    road.Add(PlaneOnUv({geo::kRoadWidth, geo::kRoadWidth}, {0.f, kStraightShare}, {1.f, 1.f}), At({15, 0.05f, -15}));
    // A kerb stone marks the outer corner; the exit corner leaves its far side open.
    road.Add(Rounded({3, 0.6f, 3}, 0.3f), At({exit ? 1.5f : 28.5f, 0.3f, -28.5f}), Rgb(225, 225, 215));
    return road.Build(exit ? "RoadExitCorner" : "RoadCorner");
}

Mesh RoadArrow()
{
    // Two strokes of a chevron, flat on the road.
    MeshBuilder arrow;
    const Vec4 paint = Rgb(255, 255, 250);
    // Each stroke turns 40 degrees towards the middle. Its front half reaches 3.5 x sin 40 = 2.25
    // sideways, so strokes set 2.3 off centre almost meet at +z and form the point.
    for (float side : {-1.f, 1.f})
        arrow.Add(Rounded({1.6f, 0.1f, 7.f}), At({side * 2.3f, 0.09f, 0.f}, math::Euler(0, -side * 40.f, 0)), paint);
    return arrow.Build("RoadArrow");
}

// Walls and obstacles: each stands inside its 9 x 9 cell (BoardGeometry.h).

Mesh Wall()
{
    MeshBuilder wall;
    const float s = geo::kBlockSize;
    // A concrete barrier block with a hazard band.
    wall.Add(Rounded({s, 2.f, s}, 0.4f), At({0, 1.f, 0}), Rgb(150, 154, 162));
    wall.Add(Rounded({s - 1.2f, 6.f, s - 1.2f}, 1.f), At({0, 5.f, 0}), Rgb(222, 222, 216));
    // The band is 0.3 wider than the body, 0.15 on each side, so its faces stand proud and don't
    // share a plane with the body's. It spans y 5.5 to 7.3, just under the cap that starts at 7.8.
    Stripes(wall, {s - 0.9f, 1.8f, s - 0.9f}, {0, 6.4f, 0}, 4, Rgb(250, 196, 40), Rgb(40, 40, 46));
    wall.Add(Rounded({s - 1.6f, 0.8f, s - 1.6f}, 0.3f), At({0, 8.2f, 0}), Rgb(236, 236, 230));
    return wall.Build("Wall");
}

Mesh WallCorner()
{
    MeshBuilder corner;
    const float s = geo::kBlockSize;
    corner.Add(Rounded({s, 2.f, s}, 0.4f), At({0, 1.f, 0}), Rgb(150, 154, 162));
    // The diameter, s - 1.2, equals the width of Wall's body, so a corner lines up with its
    // neighbours. The column spans y 2 to 10, and the ball at 10.4 sits partly sunk in its top.
    corner.Add(MeshBuilder::Cylinder(s / 2 - 0.6f, 8.f, 14), At({0, 6.f, 0}), Rgb(222, 222, 216));
    corner.Add(MeshBuilder::Cylinder(s / 2 - 0.4f, 1.8f, 14), At({0, 6.6f, 0}), Rgb(250, 196, 40));
    corner.Add(MeshBuilder::Sphere(1.8f, 10, 6), At({0, 10.4f, 0}), Rgb(255, 120, 60));
    return corner.Build("WallCorner");
}

// A new kind needs this count, a case in Obstacle and, if it can be moved, an entry in
// ObstacleIsMoveable.
int ObstacleKinds() { return 6; }
bool ObstacleIsMoveable(int kind)
{
    // The same wrap as in Obstacle, so both agree on a kind past the last: 8 becomes 2, the drums,
    // which are moveable.
    const int k = kind % ObstacleKinds();
    return k == 0 || k == 2 || k == 5;
}

Mesh Obstacle(int kind)
{
    MeshBuilder o;
    const float s = geo::kBlockSize;
    switch (kind % ObstacleKinds()) {
    case 0:  // a pair of traffic cones on a rubber mat
        o.Add(Rounded({s - 0.6f, 0.6f, s - 0.6f}, 0.3f), At({0, 0.3f, 0}), Rgb(60, 60, 66));
        for (float x : {-2.f, 2.f}) {
            // Tying z to x sets the cones on a diagonal, at (-2, -1.2) and (2, 1.2).
            const float z = x * 0.6f;
            o.Add(Rounded({4.f, 0.8f, 4.f}, 0.3f), At({x, 0.9f, z}), Rgb(250, 110, 40));
            o.Add(MeshBuilder::Cone(1.9f, 8.f, 12), At({x, 5.2f, z}), Rgb(250, 110, 40));
            // At the band's lower edge, y = 4.4, the cone has narrowed to 1.9 x (1 - 3.2 / 8) =
            // 1.14, so a band of radius 1.35 shows all round it.
            o.Add(MeshBuilder::Cylinder(1.35f, 1.2f, 12), At({x, 5.f, z}), kWhite);
        }
        break;
    case 1:  // a planter with a round shrub and flowers
        o.Add(Rounded({s, 4.f, s}, 0.8f), At({0, 2.f, 0}), Rgb(176, 124, 90));
        o.Add(Rounded({s - 1.2f, 0.6f, s - 1.2f}, 0.2f), At({0, 4.1f, 0}), Rgb(96, 70, 50));
        o.Add(MeshBuilder::Sphere(3.8f, 12, 6), At({0, 7.2f, 0}), Rgb(88, 170, 80));
        for (int i = 0; i < 4; ++i) {
            // A quarter turn per flower, with 0.6 radians added so they don't line up with the
            // planter's sides. At 3 out and 2 above the shrub's centre they are 3.6 from it, just
            // inside its radius of 3.8, and so poke through the leaves.
            const float a = kPi / 2 * static_cast<float>(i) + 0.6f;
            o.Add(MeshBuilder::Sphere(0.8f, 6, 4), At({std::cos(a) * 3.f, 9.2f, std::sin(a) * 3.f}),
                  i % 2 == 0 ? Rgb(255, 110, 140) : Rgb(255, 214, 80));
        }
        break;
    case 2:  // two oil drums
        for (float x : {-2.f, 2.f}) {
            const Vec4 c = x < 0 ? Rgb(50, 118, 200) : Rgb(220, 70, 60);
            // The drums stand at (-2, -1) and (2, 1), 4.47 apart, just over twice their radius of
            // 2.2. The hoops are 0.15 wider in radius and take a darker shade of the drum's own
            // colour.
            o.Add(MeshBuilder::Cylinder(2.2f, 9.f, 12), At({x, 4.5f, x * 0.5f}), c);
            for (float y : {2.8f, 6.2f}) o.Add(MeshBuilder::Cylinder(2.35f, 0.5f, 12), At({x, y, x * 0.5f}), Shade(c, 0.7f));
            o.Add(MeshBuilder::Cylinder(0.6f, 0.3f, 8), At({x + 0.9f, 9.1f, x * 0.5f}), Rgb(230, 230, 230));
        }
        break;
    case 3:  // stacked wooden crates
        o.Add(Rounded({s, 5.5f, s}, 0.4f), At({0, 2.75f, 0}), Rgb(206, 160, 96));
        o.Add(Rounded({s * 0.7f, 4.f, s * 0.7f}, 0.4f), At({0.6f, 7.5f, -0.4f}, math::Euler(0, 18, 0)), Rgb(196, 148, 84));
        for (float y : {1.f, 4.5f}) o.Add(Rounded({s, 0.7f, s}, 0.1f), At({0, y, 0}), Rgb(150, 106, 56));
        o.Add(Rounded({s * 0.6f + 0.2f, 0.6f, s * 0.6f + 0.2f}, 0.1f), At({0.5f, 8.f, -0.3f}, math::Euler(0, 18, 0)),
              Rgb(150, 106, 56));
        break;
    case 4:  // bollards with reflective bands
        for (float x : {-2.4f, 2.4f})
            for (float z : {-2.4f, 2.4f}) {
                o.Add(MeshBuilder::Cylinder(1.2f, 7.f, 10), At({x, 3.5f, z}), Rgb(250, 200, 40));
                o.Add(MeshBuilder::Cylinder(1.3f, 1.f, 10), At({x, 5.2f, z}), Rgb(40, 40, 46));
                // The sphere has the post's radius and is centred on its top at y = 7, so only the
                // upper half shows, as a dome.
                o.Add(MeshBuilder::Sphere(1.2f, 10, 4), At({x, 7.f, z}), Rgb(250, 200, 40));
            }
        break;
    default:  // a plastic water barrier, red and white
        // Three bands make red, white, red along z. This branch serves kind 5.
        Stripes(o, {s - 1.f, 7.f, s}, {0, 3.5f, 0}, 3, Rgb(230, 60, 50), Rgb(250, 250, 250), 1.f);
        o.Add(Rounded({s - 2.f, 1.f, s - 1.f}, 0.4f), At({0, 7.3f, 0}), Rgb(230, 60, 50));
        break;
    }
    return o.Build("Obstacle" + std::to_string(kind));
}

Mesh Lamp()
{
    MeshBuilder lamp;
    const Vec4 pole = Rgb(60, 68, 82);
    lamp.Add(MeshBuilder::Cylinder(1.8f, 1.2f, 10), At({0, 0.6f, 0}), pole);
    lamp.Add(MeshBuilder::Cylinder(0.7f, 26.f, 8), At({0, 13.f, 0}), pole);
    lamp.Add(Rounded({1.f, 1.f, 7.f}, 0.4f), At({0, 26.2f, 3.f}, math::Euler(-8, 0, 0)), pole);
    lamp.Add(Rounded({3.f, 1.4f, 4.4f}, 0.6f), At({0, 26.4f, 6.2f}), pole);
    // The pane spans y 25.4 to 25.8 and the housing starts at 25.7, so 0.3 of the pane shows below
    // it.
    lamp.Add(Rounded({2.4f, 0.4f, 3.6f}, 0.2f), At({0, 25.6f, 6.2f}), Rgb(255, 240, 180));
    return lamp.Build("Lamp");
}

Mesh BumpPuff()
{
    MeshBuilder puff;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.f * static_cast<float>(i));
        // Six balls on a circle of radius 2.6 have neighbours about 2.67 apart, counting the 0.6
        // difference in height. That is less than two radii, 2.8, so they merge into a closed
        // ring.
        puff.Add(MeshBuilder::Sphere(1.4f, 8, 4),
                 At({std::cos(a) * 2.6f, 2.f + 0.6f * static_cast<float>(i % 2), std::sin(a) * 2.6f}),
                 i % 2 == 0 ? Rgb(255, 244, 210) : Rgb(255, 214, 120));
    }
    return puff.Build("BumpPuff");
}

// Figures: 1 walkers, 2 joggers, 3 kids, 4 tourists, 5 chefs.

namespace {

// LookOfFigure fills this by position, so the order of the fields has to match its lists.
struct FigureLook {
    Vec4 shirt, trousers, skin, hair, shoes;
    float scale;  // kids are small
};

FigureLook LookOfFigure(int theme)
{
    switch ((std::max(theme, 1) - 1) % kCharecterThemes) {
    case 0: return {Hex(0x3D7BE0), Hex(0x2F3E5C), Hex(0xF2C9A0), Hex(0x5A3A22), Hex(0x3A3A40), 1.f};
    case 1: return {Hex(0xFF6B3D), Hex(0x27313F), Hex(0xC98E62), Hex(0x2A1E18), Hex(0xF5F5F5), 1.f};
    case 2: return {Hex(0xFFC928), Hex(0x43A0E8), Hex(0xF5D0AE), Hex(0xB5652E), Hex(0xE53935), 0.78f};
    case 3: return {Hex(0x2EC4B6), Hex(0xE8D6B0), Hex(0x8D5A3B), Hex(0x1E1E22), Hex(0x8A6A4A), 1.f};
    default: return {Hex(0xFAFAFA), Hex(0x3B3B44), Hex(0xE9B98F), Hex(0x3A2A20), Hex(0x2A2A2E), 1.f};
    }
}

// The same wrap as in LookOfFigure; both have to agree, or a figure would wear one theme's clothes
// with another's extras.
int FigureIndex(int theme) { return (std::max(theme, 1) - 1) % kCharecterThemes; }

}  // namespace

Mesh FigureBody(int theme)
{
    const FigureLook look = LookOfFigure(theme);
    const float k = look.scale;
    MeshBuilder f;
    // Hips, torso and head; the limbs are separate.
    f.Add(Rounded({3.6f, 1.6f, 2.2f}, 0.5f), At(Vec3{0, 4.6f, 0} * k), look.trousers);
    f.Add(Rounded({4.2f, 4.4f, 2.6f}, 1.f), At(Vec3{0, 7.2f, 0} * k), look.shirt);
    f.Add(MeshBuilder::Sphere(1.9f * k, 12, 6), At(Vec3{0, 11.f, 0} * k), look.skin);
    // Slightly larger than the head, flattened, and moved up and back, so it covers the crown and
    // leaves the face at +z clear.
    f.Add(MeshBuilder::Sphere(2.f * k, 12, 6), At(Vec3{0, 11.6f, -0.4f} * k, math::Identity(), {1.f, 0.75f, 1.f}), look.hair);
    // The eyes' centres lie about 1.9 from the head's centre, right on its surface, so half of
    // each eye stands out.
    for (float side : {-1.f, 1.f})
        f.Add(MeshBuilder::Sphere(0.28f * k, 6, 4), At(Vec3{side * 0.7f, 11.2f, 1.75f} * k), Rgb(30, 30, 36));
    switch (FigureIndex(theme)) {
    case 0:  // a shoulder bag
        f.Add(Rounded({1.f, 2.2f, 2.4f}, 0.3f), At(Vec3{2.4f, 6.f, 0} * k), Hex(0x8A5A34));
        break;
    case 1:  // a headband and a number on the vest
        f.Add(MeshBuilder::Cylinder(2.05f * k, 0.6f, 12), At(Vec3{0, 12.f, 0} * k), Hex(0xFFFFFF));
        f.Add(Rounded({2.4f, 2.f, 0.2f}, 0.f), At(Vec3{0, 7.4f, 1.35f} * k), Hex(0xFFFFFF));
        break;
    case 2:  // a cap and a backpack
        f.Add(MeshBuilder::Sphere(2.05f * k, 12, 6), At(Vec3{0, 11.9f, 0} * k, math::Identity(), {1.f, 0.55f, 1.f}),
              Hex(0xE53935));
        f.Add(Rounded({2.6f, 0.3f, 2.f}, 0.1f), At(Vec3{0, 12.f, 2.f} * k), Hex(0xE53935));
        f.Add(Rounded({3.f, 3.4f, 1.6f}, 0.6f), At(Vec3{0, 7.4f, -2.f} * k), Hex(0x7E57C2));
        break;
    case 3:  // a sun hat, a flower shirt and a camera
        f.Add(MeshBuilder::Cylinder(3.2f * k, 0.3f, 14), At(Vec3{0, 12.4f, 0} * k), Hex(0xF3E2B0));
        f.Add(MeshBuilder::Cylinder(1.9f * k, 1.6f, 12), At(Vec3{0, 13.2f, 0} * k), Hex(0xF3E2B0));
        // Four blossoms at x -1.2, -0.4, 0.4 and 1.2, alternating between y 6.4 and 7.3. Their z
        // of 1.35 is just in front of the shirt, whose face is at 1.3.
        for (int i = 0; i < 4; ++i)
            f.Add(MeshBuilder::Sphere(0.45f * k, 6, 4),
                  At(Vec3{-1.2f + 0.8f * static_cast<float>(i), 6.4f + 0.9f * static_cast<float>(i % 2), 1.35f} * k),
                  Hex(0xFF5C8A));
        f.Add(Rounded({1.8f, 1.2f, 1.f}, 0.2f), At(Vec3{0, 8.4f, 1.7f} * k), Hex(0x2A2A30));
        break;
    default:  // a chef's hat and apron
        f.Add(MeshBuilder::Cylinder(1.7f * k, 3.f, 12), At(Vec3{0, 13.6f, 0} * k), Hex(0xFFFFFF));
        f.Add(MeshBuilder::Sphere(2.2f * k, 12, 6), At(Vec3{0, 15.3f, 0} * k, math::Identity(), {1.f, 0.6f, 1.f}), Hex(0xFFFFFF));
        f.Add(Rounded({3.6f, 5.4f, 0.3f}, 0.2f), At(Vec3{0, 5.6f, 1.4f} * k), Hex(0xE8E8E8));
        break;
    }
    return f.Build("FigureBody" + std::to_string(theme));
}

Mesh FigureLeg(int theme)
{
    const FigureLook look = LookOfFigure(theme);
    const float k = look.scale;
    MeshBuilder leg;
    // Hangs from the hip: the joint is at the origin.
    const bool shorts = FigureIndex(theme) == 1;
    leg.Add(Rounded({1.5f, 3.8f, 1.6f}, 0.5f), At(Vec3{0, -1.9f, 0} * k), shorts ? look.skin : look.trousers);
    // For shorts the leg itself is skin-coloured and this wider piece wraps its top.
    if (shorts) leg.Add(Rounded({1.7f, 1.4f, 1.8f}, 0.4f), At(Vec3{0, -0.6f, 0} * k), look.trousers);
    // At scale 1 the sole is at -3.95 - 0.45 = -4.4, which cancels FigureHip's height of 4.4 and
    // puts the feet at y = 0.
    leg.Add(Rounded({1.6f, 0.9f, 2.4f}, 0.4f), At(Vec3{0, -3.95f, 0.3f} * k), look.shoes);
    return leg.Build("FigureLeg" + std::to_string(theme));
}

Mesh FigureArm(int theme)
{
    const FigureLook look = LookOfFigure(theme);
    const float k = look.scale;
    MeshBuilder arm;
    const bool bare = FigureIndex(theme) == 1 || FigureIndex(theme) == 3;
    // The box is 3.6 long and centred 1.8 down, so its top is at the origin and the arm swings
    // from the shoulder.
    arm.Add(Rounded({1.2f, 3.6f, 1.3f}, 0.5f), At(Vec3{0, -1.8f, 0} * k), bare ? look.skin : look.shirt);
    arm.Add(MeshBuilder::Sphere(0.75f * k, 8, 4), At(Vec3{0, -3.8f, 0} * k), look.skin);
    return arm.Build("FigureArm" + std::to_string(theme));
}

// Left is the -x side. The joint points take the same scale as the offsets inside the meshes, so
// limbs stay attached to the shorter third theme.
Vec3 FigureHip(int theme, bool left) { return Vec3{left ? -0.95f : 0.95f, 4.4f, 0} * LookOfFigure(theme).scale; }
Vec3 FigureShoulder(int theme, bool left) { return Vec3{left ? -2.75f : 2.75f, 8.8f, 0} * LookOfFigure(theme).scale; }
// The joggers and the kids hop.
bool FigureHops(int theme) { return FigureIndex(theme) == 1 || FigureIndex(theme) == 2; }

// Trails.

void DressTrail(engine::ParticleSystem& trail, int theme)
{
    using engine::ParticleSystem;
    // World space leaves particles where they were born, so a moving emitter draws a trail instead
    // of carrying its cloud along.
    trail.simulationSpace = ParticleSystem::SimulationSpace::World;
    trail.shape = ParticleSystem::Shape::Sphere;
    trail.radius = 1.2f;
    // The busiest theme, the rainbow, emits 120 a second for at most 1 second, about 120 alive at
    // once, so steady emission stays below this cap.
    trail.maxParticles = 260;
    // The smoke theme sets only startColor, so a palette from an earlier call has to be removed
    // here.
    trail.startColors.clear();
    switch ((std::max(theme, 1) - 1) % kTrailThemes) {
    case 0:  // smoke: soft grey puffs that swell and fade
        trail.rateOverTime = 60;
        trail.startLifetime = {0.8f, 1.1f};
        trail.startSpeed = {1.f, 3.f};
        trail.startSize = {4.f, 5.5f};
        trail.startColor = Vec4{0.9f, 0.9f, 0.93f, 0.85f};
        trail.gravity = {0, 4.f, 0};
        trail.sizeOverLifetime = {{0.f, 0.6f}, {1.f, 2.2f}};
        trail.colorOverLifetime = {{0.f, kWhite}, {1.f, Vec4{1.f, 1.f, 1.f, 0.f}}};
        break;
    case 1:  // sparkles: quick golden twinkles
        trail.rateOverTime = 90;
        trail.startLifetime = {0.4f, 0.7f};
        trail.startSpeed = {4.f, 9.f};
        trail.startSize = {1.8f, 3.f};
        trail.startColors = {Hex(0xFFF3A0), Hex(0xFFD54F), Hex(0xFFFFFF)};
        trail.gravity = {0, -6.f, 0};
        trail.sizeOverLifetime = {{0.f, 1.f}, {0.5f, 1.4f}, {1.f, 0.f}};
        // Resets any fade set by an earlier theme; sparkles vanish by shrinking to size 0 instead.
        trail.colorOverLifetime = {};
        break;
    case 2:  // rainbow: a ribbon of every colour
        trail.rateOverTime = 120;
        trail.startLifetime = {0.9f, 1.f};
        trail.startSpeed = {0.2f, 0.6f};
        trail.startSize = {3.6f, 4.2f};
        trail.startColors = {Hex(0xFF4D4D), Hex(0xFF9F1C), Hex(0xFFE14D), Hex(0x4CD964), Hex(0x3D8BFF), Hex(0xB26BFF)};
        trail.gravity = {0, 0, 0};
        trail.sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.3f}};
        trail.colorOverLifetime = {{0.f, kWhite}, {1.f, Vec4{1.f, 1.f, 1.f, 0.2f}}};
        break;
    case 3:  // bubbles that float up and pop
        trail.rateOverTime = 45;
        trail.startLifetime = {1.f, 1.6f};
        trail.startSpeed = {1.f, 3.f};
        trail.startSize = {2.4f, 4.2f};
        trail.startColors = {Vec4{0.7f, 0.9f, 1.f, 0.75f}, Vec4{0.9f, 0.8f, 1.f, 0.75f}, Vec4{0.8f, 1.f, 0.95f, 0.75f}};
        trail.gravity = {0, 7.f, 0};
        trail.sizeOverLifetime = {{0.f, 0.6f}, {0.9f, 1.1f}, {1.f, 1.5f}};
        // Full colour holds for 90% of the life, then fades while the size jumps from 1.1 to 1.5,
        // which reads as a pop.
        trail.colorOverLifetime = {{0.f, kWhite}, {0.9f, kWhite}, {1.f, Vec4{1.f, 1.f, 1.f, 0.f}}};
        break;
    default:  // flames: hot, short and rising
        trail.rateOverTime = 100;
        trail.startLifetime = {0.35f, 0.55f};
        trail.startSpeed = {2.f, 5.f};
        trail.startSize = {3.4f, 4.6f};
        trail.startColors = {Hex(0xFFE14D), Hex(0xFF9F1C), Hex(0xFF5A1F)};
        trail.gravity = {0, 12.f, 0};
        trail.sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}};
        trail.colorOverLifetime = {{0.f, kWhite}, {0.6f, Vec4{1.f, 0.6f, 0.4f, 0.9f}}, {1.f, Vec4{0.6f, 0.2f, 0.2f, 0.f}}};
        break;
    }
}

// The lot and what stands round it.

Mesh Ground(const Vec4& colour)
{
    MeshBuilder ground;
    ground.Add(MeshBuilder::Plane({10, 10}), At({0, 0, 0}), colour);
    return ground.Build("Ground");
}

Mesh LotSurface()
{
    MeshBuilder lot;
    // Slightly above Ground's plane at 0, so the two don't flicker against each other when placed
    // at the same height.
    lot.Add(MeshBuilder::Plane({10, 10}), At({0, 0.01f, 0}));
    return lot.Build("Lot");
}

engine::TextureRef LotTexture()
{
    // Two cells of asphalt per repeat (the material tiles it in world space), a faint line on
    // every cell edge so the player can count the cells a car needs.
    static const engine::TextureRef texture = [] {
        Texture t = Texture::Generate("Lot", 64, 64, [](int x, int y) {
            Vec4 c = Shade(Rgb(104, 110, 122), 0.97f + 0.03f * Grain(x, y));
            // A cell is 32 texels wide. The line is drawn on only one side of each cell, since the
            // next cell or the next repeat supplies the other; drawing both would double it.
            if (x % 32 == 0 || y % 32 == 0) c = Rgb(126, 132, 144);
            c.a = 1.f;
            return c;
        });
        t.filter = engine::TextureFilter::Point;
        return std::make_shared<const Texture>(std::move(t));
    }();
    return texture;
}

Mesh ParkingSign()
{
    MeshBuilder sign;
    sign.Add(MeshBuilder::Cylinder(0.6f, 16.f, 8), At({0, 8.f, 0}), Rgb(150, 150, 160));
    sign.Add(Rounded({9.f, 9.f, 0.8f}, 1.2f), At({0, 18.f, 0}), Rgb(30, 110, 220));
    // The parking pictogram: a bar and a bowl.
    sign.Add(Rounded({1.4f, 6.f, 0.4f}), At({-1.4f, 18.f, 0.5f}), kWhite);
    // The strokes span z 0.3 to 0.7 and the board's face is at 0.4, so they are rooted in it and
    // stand 0.3 proud. This one ends at y 21, level with the top of the bar.
    sign.Add(Rounded({3.f, 1.2f, 0.4f}), At({0.2f, 20.4f, 0.5f}), kWhite);
    sign.Add(Rounded({3.f, 1.2f, 0.4f}), At({0.2f, 17.6f, 0.5f}), kWhite);
    sign.Add(Rounded({1.2f, 3.2f, 0.4f}), At({1.6f, 19.f, 0.5f}), kWhite);
    return sign.Build("ParkingSign");
}

Mesh BarrierPost()
{
    MeshBuilder post;
    // A booth beside the exit road, a striped post for the arm and a green exit sign pointing out.
    post.Add(Rounded({6.f, 2.f, 6.f}, 0.5f), At({0, 1.f, 0}), Rgb(150, 154, 162));
    // A count of 1 makes a single solid red block from y 2 to 9; the three white rings below, 0.1
    // proud on each side, make the stripes.
    Stripes(post, {4.f, 7.f, 4.f}, {0, 5.5f, 0}, 1, Rgb(230, 56, 48), Rgb(230, 56, 48), 0.8f);
    for (int i = 0; i < 3; ++i)
        post.Add(Rounded({4.2f, 0.8f, 4.2f}, 0.2f), At({0, 3.4f + 2.f * static_cast<float>(i), 0}), kWhite);
    post.Add(MeshBuilder::Sphere(1.2f, 10, 6), At({0, 9.6f, 0}), Rgb(255, 196, 40));
    post.Add(MeshBuilder::Cylinder(0.5f, 18.f, 8), At({-3.f, 9.f, 3.f}), Rgb(120, 125, 135));
    post.Add(Rounded({9.f, 6.f, 0.8f}, 0.8f), At({-3.f, 18.f, 3.f}), Rgb(40, 160, 80));
    post.Add(Rounded({1.2f, 3.6f, 0.3f}), At({-3.f, 18.7f, 3.5f}), kWhite);
    // A three-sided cone serves as the arrowhead. The right-hand rotation applies first: a 30
    // degree turn about its own axis, then the half turn that points it down.
    post.Add(MeshBuilder::Cone(1.8f, 2.f, 3), At({-3.f, 16.4f, 3.5f}, math::Euler(0, 0, 180) * math::Euler(0, 30, 0)), kWhite);
    return post.Build("BarrierPost");
}

Mesh BarrierArm()
{
    MeshBuilder arm;
    // Six bands of 5 cover z 0 to 30, with the pivot at the inner end. A turn of -60 degrees about
    // x therefore lifts the tip by 30 x sin 60, about 26.
    for (int i = 0; i < 6; ++i)
        arm.Add(Rounded({1.8f, 1.8f, 5.f}, 0.3f), At({0, 0, 2.5f + 5.f * static_cast<float>(i)}),
                i % 2 == 0 ? Rgb(230, 56, 48) : kWhite);
    arm.Add(MeshBuilder::Sphere(1.1f, 8, 4), At({0, 0, 30.f}), Rgb(255, 196, 40));
    return arm.Build("BarrierArm");
}

Mesh MarkedCarBadge()
{
    MeshBuilder badge;
    // A golden star on a white disc, with an arrow towards the car's way out.
    const Vec4 gold = Rgb(255, 200, 40);
    badge.Add(MeshBuilder::Cylinder(4.6f, 0.8f, 20), At({0, 0, 0}), kWhite);
    for (int i = 0; i < 5; ++i) {
        const float a = 72.f * static_cast<float>(i);
        // Tipping by 90 degrees about x lays the cone along +z, then the yaw fans it out. Each
        // point reaches 1.6 + 2 = 3.6 from the middle, leaving a white rim of 1 on the disc.
        badge.Add(MeshBuilder::Cone(1.5f, 4.f, 3),
                  At(math::Euler(0, a, 0) * Vec3{0, 0.6f, 1.6f}, math::Euler(0, a, 0) * math::Euler(90, 0, 0)), gold);
    }
    badge.Add(MeshBuilder::Cylinder(1.7f, 1.2f, 10), At({0, 0.4f, 0}), gold);
    badge.Add(Rounded({4.f, 0.8f, 1.6f}, 0.3f), At({7.f, 0, 0}), Rgb(67, 160, 71));
    badge.Add(MeshBuilder::Cone(2.2f, 3.f, 3), At({10.f, 0, 0}, math::Euler(0, 0, -90) * math::Euler(0, 30, 0), {1.f, 1.f, 0.4f}),
              Rgb(67, 160, 71));
    return badge.Build("MarkedCarBadge");
}

Mesh GapLight()
{
    MeshBuilder light;
    // A green strip on the ground across the gap, with chevrons pointing out of the ring (+x).
    light.Add(Rounded({9.f, 0.2f, 28.f}, 0.f), At({0, 0.12f, 0}), Rgb(110, 230, 120));
    // Three chevrons, 8 apart. Each stroke's half length reaches 2.3 x sin 40 = 1.48 in z, almost
    // the 1.5 it is set off by, so each pair meets at its +x end.
    for (float z : {-8.f, 0.f, 8.f})
        for (float side : {-1.f, 1.f})
            light.Add(Rounded({4.6f, 0.25f, 1.2f}), At({0.f, 0.25f, z + side * 1.5f}, math::Euler(0, side * 40.f, 0)), kWhite);
    return light.Build("GapLight");
}

}  // namespace GamePlay::Art
