#include "level/BoardArt.h"

#include <algorithm>
#include <cmath>

#include "level/BoardGeometry.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TextureCache.h"
#include "themes/CarThemeParts.h"

namespace GamePlay::Art {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Texture;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;
namespace geo = Geometry;

namespace {

Vec4 Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f};
}

const Vec4 kWhite{1.f};
const Vec4 kTyre = Rgb(45, 45, 52);
const Vec4 kGlass = Rgb(70, 90, 120);
const Vec4 kLightFront = Rgb(255, 247, 214);
const Vec4 kLightRear = Rgb(235, 70, 60);

engine::Mat4 At(const Vec3& p, const engine::Quat& q = math::Identity()) { return MeshBuilder::Placement(p, q); }

// Shape of each theme's cars: roundness, cabin height, cabin length share.
struct BodyStyle {
    float bevel, cabinHeight, cabinShare, roofTaper;
};
BodyStyle StyleOf(int theme)
{
    static const BodyStyle styles[kCarThemes] = {{1.6f, 4.2f, 0.46f, 0.9f},  {2.4f, 3.6f, 0.52f, 0.8f},
                                                 {0.8f, 4.6f, 0.42f, 0.95f}, {2.0f, 3.2f, 0.38f, 0.85f},
                                                 {1.2f, 4.0f, 0.56f, 0.92f}, {2.8f, 4.4f, 0.48f, 0.78f}};
    return styles[(std::max(theme, 1) - 1) % kCarThemes];
}

// Body colours of each theme, four per theme.
Vec4 BodyColour(int theme, int k)
{
    static const int palette[kCarThemes][kCarColours][3] = {
        {{235, 87, 87}, {47, 128, 237}, {242, 201, 76}, {39, 174, 96}},
        {{255, 138, 101}, {124, 77, 255}, {38, 198, 218}, {255, 213, 79}},
        {{236, 64, 122}, {66, 165, 245}, {102, 187, 106}, {255, 167, 38}},
        {{250, 250, 250}, {33, 33, 33}, {229, 57, 53}, {30, 136, 229}},
        {{171, 71, 188}, {255, 112, 67}, {0, 150, 136}, {141, 110, 99}},
        {{255, 202, 40}, {3, 169, 244}, {244, 81, 30}, {139, 195, 74}},
    };
    const auto& c = palette[(std::max(theme, 1) - 1) % kCarThemes][k % kCarColours];
    return Rgb(c[0], c[1], c[2]);
}

Texture Paint(const std::string& name, const Vec4& colour)
{
    // A soft top-lit gradient with a pale racing stripe down the middle of the texture.
    return Texture::Generate(name, 32, 32, [&](int x, int y) {
        const float shade = 0.86f + 0.14f * static_cast<float>(y) / 31.f;
        Vec4 c = colour * shade;
        if (x >= 14 && x <= 17) c = glm::mix(c, kWhite, 0.25f);
        c.a = 1.f;
        return c;
    });
}

void AddWheels(MeshBuilder& car, float length, float radius)
{
    const float x = geo::kCarWidth / 2 - 0.8f;
    const float z = length / 2 - radius - 2.f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            car.Add(MeshBuilder::Cylinder(radius, 2.6f, 12), At({sx * x, radius, sz * z}, math::Euler(0, 0, 90)), kTyre);
}

}  // namespace

Mesh CarBody(int theme, int cells)
{
    const BodyStyle style = StyleOf(theme);
    const float length = geo::CarLength(cells) + 0.6f;
    const float width = geo::kCarWidth - 0.4f;
    MeshBuilder car;
    const float wheel = cells >= 5 ? 3.4f : 3.f;
    const float chassis = 3.6f;
    car.Add(MeshBuilder::Box({width, chassis, length}, style.bevel), At({0, wheel + chassis / 2 - 0.6f, 0}), kWhite);
    const float top = wheel + chassis - 0.6f;
    if (cells >= 5) {
        // A van: a tall cargo box behind a short cab.
        const float cargo = length * 0.62f;
        car.Add(MeshBuilder::Box({width, 5.f, cargo}, style.bevel * 0.6f), At({0, top + 2.5f, -length / 2 + cargo / 2}), kWhite);
        car.Add(MeshBuilder::Box({width - 1.6f, style.cabinHeight, length * 0.24f}, style.bevel * 0.5f),
                At({0, top + style.cabinHeight / 2, length / 2 - length * 0.22f}), kGlass);
    } else {
        const float cabin = length * style.cabinShare;
        car.Add(MeshBuilder::Box({width * style.roofTaper, style.cabinHeight, cabin}, style.bevel * 0.7f),
                At({0, top + style.cabinHeight / 2, -length * 0.06f}), kGlass);
        car.Add(MeshBuilder::Box({width * style.roofTaper - 0.6f, 0.8f, cabin - 2.f}, 0.3f),
                At({0, top + style.cabinHeight + 0.2f, -length * 0.06f}), kWhite);
    }
    for (float sx : {-1.f, 1.f}) {
        car.Add(MeshBuilder::Box({2.6f, 1.2f, 0.6f}, 0.2f), At({sx * (width / 2 - 2.2f), wheel + 1.6f, length / 2}), kLightFront);
        car.Add(MeshBuilder::Box({2.6f, 1.0f, 0.6f}, 0.2f), At({sx * (width / 2 - 2.2f), wheel + 1.6f, -length / 2}), kLightRear);
    }
    AddWheels(car, length, wheel);
    return car.Build("CarTheme" + std::to_string(theme) + "_X" + std::to_string(cells));
}

engine::MaterialRef Painted(const std::string& name, const Vec4& tint)
{
    auto material = engine::Material::Create(engine::Material::kLit, name);
    material->SetColor(tint);
    return material;
}

void RegisterCarThemes()
{
    ThemeSelection::CarThemeParts::AddMaterial("CarBody", Painted("CarBody"));
    for (int theme = 1; theme <= kCarThemes; ++theme) {
        for (int cells = 3; cells <= 5; ++cells)
            ThemeSelection::CarThemeParts::AddMesh("CarTheme" + std::to_string(theme) + "_X" + std::to_string(cells),
                                                   engine::Share(CarBody(theme, cells)));
        for (int k = 0; k < kCarColours; ++k) {
            const std::string path = "Car/CarTexture/CarTheme" + std::to_string(theme) + "_" + std::to_string(k);
            engine::TextureCache::Add(path, std::make_shared<const Texture>(Paint(path, BodyColour(theme, k))));
        }
    }
}

void RegisterRoadTextures()
{
    // Asphalt tones and marking colours of the five road themes.
    static const int asphalt[kRoadThemes][3] = {{78, 82, 92}, {120, 96, 80}, {60, 64, 110}, {150, 150, 158}, {52, 90, 70}};
    static const int marking[kRoadThemes][3] = {
        {250, 250, 250}, {255, 214, 102}, {120, 230, 255}, {255, 255, 255}, {210, 255, 160}};
    for (int n = 1; n <= kRoadThemes; ++n) {
        const Vec4 base = Rgb(asphalt[n - 1][0], asphalt[n - 1][1], asphalt[n - 1][2]);
        const Vec4 line = Rgb(marking[n - 1][0], marking[n - 1][1], marking[n - 1][2]);
        const std::string path = "Road/RoadTexture/road-texture" + std::to_string(n);
        // u runs across the road, v along it: edge lines and a dashed centre line.
        auto texture = Texture::Generate(path, 64, 64, [&](int x, int y) {
            const float grain = 0.96f + 0.04f * static_cast<float>((x * 7 + y * 13) % 5) / 4.f;
            Vec4 c = base * grain;
            if (x <= 2 || x >= 61) c = line;
            if ((x == 31 || x == 32) && y % 32 < 16) c = line;
            c.a = 1.f;
            return c;
        });
        engine::TextureCache::Add(path, std::make_shared<const Texture>(std::move(texture)));
    }
}

Mesh RoadStraight()
{
    MeshBuilder road;
    road.Add(MeshBuilder::Plane({geo::kRoadWidth, geo::kRoadPieceLength}), At({0, 0.05f, -geo::kRoadPieceLength / 2}));
    return road.Build("RoadStraight");
}

Mesh RoadCorner(bool exit)
{
    MeshBuilder road;
    road.Add(MeshBuilder::Plane({geo::kRoadWidth, geo::kRoadWidth}), At({15, 0.05f, -15}));
    // A kerb stone marks the outer corner; the exit corner leaves its far side open.
    const Vec4 kerb = Rgb(225, 225, 215);
    road.Add(MeshBuilder::Box({3, 0.6f, 3}, 0.3f), At({exit ? 1.5f : 28.5f, 0.3f, -28.5f}), kerb);
    return road.Build(exit ? "RoadExitCorner" : "RoadCorner");
}

Mesh Wall()
{
    MeshBuilder wall;
    const float s = geo::kBlockSize;
    wall.Add(MeshBuilder::Box({s, 2.f, s}, 0.4f), At({0, 1.f, 0}), Rgb(180, 184, 192));
    wall.Add(MeshBuilder::Box({s - 1.f, 7.f, s - 3.f}, 0.8f), At({0, 5.5f, 0}), Rgb(240, 120, 60));
    wall.Add(MeshBuilder::Box({s - 0.8f, 1.4f, s - 2.6f}, 0.4f), At({0, 6.f, 0}), kWhite);
    return wall.Build("Wall");
}

Mesh WallCorner()
{
    MeshBuilder corner;
    const float s = geo::kBlockSize;
    corner.Add(MeshBuilder::Box({s, 2.f, s}, 0.4f), At({0, 1.f, 0}), Rgb(180, 184, 192));
    corner.Add(MeshBuilder::Cylinder(s / 2 - 0.5f, 8.f, 12), At({0, 6.f, 0}), Rgb(240, 120, 60));
    corner.Add(MeshBuilder::Sphere(1.6f, 10, 6), At({0, 10.6f, 0}), kWhite);
    return corner.Build("WallCorner");
}

int ObstacleKinds() { return 4; }
bool ObstacleIsMoveable(int kind) { return kind == 0 || kind == 2; }

Mesh Obstacle(int kind)
{
    MeshBuilder o;
    const float s = geo::kBlockSize;
    switch (kind % ObstacleKinds()) {
    case 0:  // traffic cone
        o.Add(MeshBuilder::Box({s - 1, 1.f, s - 1}, 0.4f), At({0, 0.5f, 0}), Rgb(250, 110, 40));
        o.Add(MeshBuilder::Cone(3.4f, 9.f, 12), At({0, 5.5f, 0}), Rgb(250, 110, 40));
        o.Add(MeshBuilder::Cylinder(2.4f, 1.4f, 12), At({0, 5.2f, 0}), kWhite);
        break;
    case 1:  // planter with a shrub
        o.Add(MeshBuilder::Box({s, 4.f, s}, 0.6f), At({0, 2.f, 0}), Rgb(170, 120, 90));
        o.Add(MeshBuilder::Sphere(4.f, 10, 6), At({0, 7.f, 0}), Rgb(90, 170, 80));
        break;
    case 2:  // oil barrels
        o.Add(MeshBuilder::Cylinder(s / 2 - 0.3f, 10.f, 12), At({0, 5.f, 0}), Rgb(60, 120, 200));
        o.Add(MeshBuilder::Cylinder(s / 2 - 0.1f, 0.8f, 12), At({0, 3.f, 0}), Rgb(230, 230, 230));
        o.Add(MeshBuilder::Cylinder(s / 2 - 0.1f, 0.8f, 12), At({0, 7.f, 0}), Rgb(230, 230, 230));
        break;
    default:  // wooden crate
        o.Add(MeshBuilder::Box({s, s, s}, 0.5f), At({0, s / 2, 0}), Rgb(205, 160, 95));
        o.Add(MeshBuilder::Box({s + 0.2f, 1.f, s + 0.2f}, 0.2f), At({0, s / 2, 0}), Rgb(160, 115, 60));
        break;
    }
    return o.Build("Obstacle" + std::to_string(kind));
}

Mesh Lamp()
{
    MeshBuilder lamp;
    lamp.Add(MeshBuilder::Cylinder(1.6f, 1.f, 10), At({0, 0.5f, 0}), Rgb(90, 95, 105));
    lamp.Add(MeshBuilder::Cylinder(0.7f, 26.f, 8), At({0, 13.f, 0}), Rgb(120, 125, 135));
    lamp.Add(MeshBuilder::Box({2.f, 1.4f, 7.f}, 0.5f), At({0, 26.5f, 2.5f}), Rgb(120, 125, 135));
    lamp.Add(MeshBuilder::Box({1.6f, 0.5f, 4.f}, 0.2f), At({0, 25.7f, 4.f}), Rgb(255, 244, 200));
    return lamp.Build("Lamp");
}

Mesh Figure(int theme)
{
    static const int shirts[kCharecterThemes][3] = {{66, 133, 244}, {234, 67, 53}, {251, 188, 5}, {52, 168, 83}, {171, 71, 188}};
    static const int skins[kCharecterThemes][3] = {
        {255, 214, 170}, {210, 160, 120}, {140, 95, 65}, {250, 200, 160}, {180, 130, 95}};
    const int t = (std::max(theme, 1) - 1) % kCharecterThemes;
    const Vec4 shirt = Rgb(shirts[t][0], shirts[t][1], shirts[t][2]);
    const Vec4 skin = Rgb(skins[t][0], skins[t][1], skins[t][2]);
    MeshBuilder f;
    for (float sx : {-1.f, 1.f}) f.Add(MeshBuilder::Box({1.4f, 4.f, 1.6f}, 0.5f), At({sx * 1.f, 2.f, 0}), Rgb(60, 64, 90));
    f.Add(MeshBuilder::Box({4.2f, 4.6f, 2.6f}, 1.f), At({0, 6.2f, 0}), shirt);
    for (float sx : {-1.f, 1.f}) f.Add(MeshBuilder::Box({1.1f, 3.8f, 1.2f}, 0.5f), At({sx * 2.7f, 6.f, 0}), skin);
    f.Add(MeshBuilder::Sphere(1.9f, 12, 6), At({0, 10.3f, 0}), skin);
    f.Add(MeshBuilder::Sphere(2.f, 12, 6), At({0, 11.f, -0.4f}, math::Identity()), Rgb(70, 45, 30));
    return f.Build("Figure" + std::to_string(theme));
}

Mesh Trail(int theme)
{
    static const int colours[kTrailThemes][3] = {{255, 255, 255}, {255, 90, 90}, {90, 200, 255}, {255, 220, 80}, {160, 255, 120}};
    const int t = (std::max(theme, 1) - 1) % kTrailThemes;
    MeshBuilder trail;
    const Vec4 c = Rgb(colours[t][0], colours[t][1], colours[t][2]);
    for (int i = 0; i < 4; ++i) {
        const float w = 3.f - 0.6f * static_cast<float>(i);
        trail.Add(MeshBuilder::Box({w, 0.3f, 5.f}, 0.1f), At({0, 0.2f, -2.5f - 5.5f * static_cast<float>(i)}), c);
    }
    return trail.Build("Trail" + std::to_string(theme));
}

Mesh BumpPuff()
{
    MeshBuilder puff;
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.f * static_cast<float>(i));
        puff.Add(MeshBuilder::Sphere(1.2f, 8, 4),
                 At({std::cos(a) * 2.5f, 2.f + 0.4f * static_cast<float>(i % 2), std::sin(a) * 2.5f}), Rgb(255, 240, 200));
    }
    return puff.Build("BumpPuff");
}

Mesh Ground(const Vec4& colour)
{
    MeshBuilder ground;
    ground.Add(MeshBuilder::Plane({10, 10}), At({0, 0, 0}), colour);
    return ground.Build("Ground");
}

Mesh LotSurface()
{
    MeshBuilder lot;
    lot.Add(MeshBuilder::Plane({10, 10}), At({0, 0.01f, 0}));
    return lot.Build("Lot");
}

engine::TextureRef LotTexture()
{
    static const engine::TextureRef texture = std::make_shared<const Texture>(Texture::Generate("Lot", 64, 64, [](int x, int y) {
        Vec4 c = Rgb(96, 101, 112);
        if ((x + y * 3) % 11 == 0) c *= 0.97f;
        if (x <= 1 || x >= 62 || y <= 1 || y >= 62) c = Rgb(235, 235, 225);
        c.a = 1.f;
        return c;
    }));
    return texture;
}

Mesh TreeCluster(int seed, int trees, float spread)
{
    MeshBuilder cluster;
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xffff) / 65535.f;
    };
    for (int i = 0; i < trees; ++i) {
        const Vec3 p{(next() - 0.5f) * spread, 0, (next() - 0.5f) * spread};
        const float h = 10.f + next() * 10.f;
        cluster.Add(MeshBuilder::Cylinder(1.2f, h * 0.5f, 8), At(p + Vec3{0, h * 0.25f, 0}), Rgb(120, 85, 60));
        cluster.Add(MeshBuilder::Cone(4.f + next() * 2.f, h, 10), At(p + Vec3{0, h * 0.85f, 0}),
                    Rgb(60 + static_cast<int>(next() * 40), 150 + static_cast<int>(next() * 50), 70));
    }
    return cluster.Build("Trees" + std::to_string(seed));
}

Mesh Building(const Vec3& size, const Vec4& colour)
{
    MeshBuilder b;
    b.Add(MeshBuilder::Box(size, 1.f), At({0, size.y / 2, 0}), colour);
    b.Add(MeshBuilder::Box({size.x + 1.f, 1.2f, size.z + 1.f}, 0.4f), At({0, size.y + 0.6f, 0}), colour * 0.8f);
    return b.Build("Building");
}

Mesh ParkingSign()
{
    MeshBuilder sign;
    sign.Add(MeshBuilder::Cylinder(0.6f, 16.f, 8), At({0, 8.f, 0}), Rgb(150, 150, 160));
    sign.Add(MeshBuilder::Box({9.f, 9.f, 0.8f}, 1.2f), At({0, 18.f, 0}), Rgb(30, 110, 220));
    sign.Add(MeshBuilder::Box({4.f, 5.f, 1.f}, 0.4f), At({0, 18.f, 0}), kWhite);
    return sign.Build("ParkingSign");
}

Mesh BarrierPost()
{
    MeshBuilder post;
    post.Add(MeshBuilder::Box({4.f, 8.f, 4.f}, 0.8f), At({0, 4.f, 0}), Rgb(230, 60, 50));
    post.Add(MeshBuilder::Box({4.4f, 1.f, 4.4f}, 0.3f), At({0, 8.5f, 0}), kWhite);
    return post.Build("BarrierPost");
}

Mesh BarrierArm()
{
    MeshBuilder arm;
    for (int i = 0; i < 6; ++i)
        arm.Add(MeshBuilder::Box({1.2f, 1.2f, 5.f}, 0.2f), At({0, 0, 2.5f + 5.f * static_cast<float>(i)}),
                i % 2 == 0 ? Rgb(230, 60, 50) : kWhite);
    return arm.Build("BarrierArm");
}

}  // namespace GamePlay::Art
