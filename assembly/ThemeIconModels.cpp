/*
 * Builds the lists of placed, textured meshes that the theme icons are drawn from, and hands one
 * builder per item type to ThemeIcons together with its camera view. The builders take a theme
 * number and share a few helpers: road and trail pictures are both a strip of road with a car from
 * theme 1 on it. A theme or road texture that cannot be loaded adds no parts, so a picture may
 * come out with fewer parts or none.
 */
#include "assembly/ThemeIconModels.h"

#include "assembly/EnvironmentScenes.h"
#include "level/BoardArt.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TextureCache.h"
#include "themes/CarThemeData.h"
#include "themes/ThemeIcons.h"

namespace GamePlay {
namespace {

using engine::Vec3;
using engine::Vec4;
using ThemeSelection::IconPart;
using ThemeSelection::IconView;
using ThemeSelection::ItemType;
using ThemeSelection::ThemeIcons;

engine::Mat4 At(Vec3 position, float yaw = 0.f, Vec3 scale = Vec3{1.f})
{
    return engine::MeshBuilder::Placement(position, engine::math::Euler(0, yaw, 0), scale);
}

// A car of the theme's middle length in its first colour; none when the theme cannot be loaded
// (CarThemeData says why).
std::vector<IconPart> Car(int number, int colour, const engine::Mat4& placement)
{
    const auto theme = ThemeSelection::CarThemeData::Load(number);
    // The mesh used is the second one and the colour is taken modulo the texture count, so two
    // meshes and one texture are the least that will do.
    if (!theme || theme->mesh.size() < 2 || theme->textures.empty()) return {};
    const Vec4 tint = theme->material ? theme->material->color() : Vec4{1.f};
    // The colour wraps round the texture list: colour 3 in a theme with three textures gives
    // texture 0.
    return {{theme->mesh[1], placement, theme->textures[static_cast<std::size_t>(colour) % theme->textures.size()], tint}};
}

// A stretch of road pieces along z, in a road theme's texture.
std::vector<IconPart> Strip(int roadTheme, int pieces, float startZ)
{
    const auto texture = engine::TextureCache::Load("Road/RoadTexture/road-texture" + std::to_string(roadTheme));
    if (!texture) return {};
    const auto piece = engine::Share(Art::RoadStraight());
    std::vector<IconPart> parts;
    // Pieces share one mesh and step 10 towards smaller z: five from 25 stand at 25, 15, 5, -5 and
    // -15.
    for (int i = 0; i < pieces; ++i) parts.push_back({piece, At({0, 0, startZ - 10.f * static_cast<float>(i)}), texture});
    return parts;
}

std::vector<IconPart> Road(int number)
{
    // The number picks only the road's texture; the car stays the same, so cards differ by their
    // road alone.
    std::vector<IconPart> parts = Strip(number, 5, 25.f);
    auto car = Car(1, 1, At({-7.f, 0.1f, 2.f}, 0.f, Vec3{0.55f}));
    parts.insert(parts.end(), car.begin(), car.end());
    return parts;
}

// A car on the first road, its ribbon trailing behind it.
std::vector<IconPart> Trail(int number)
{
    std::vector<IconPart> parts = Strip(1, 6, 25.f);
    auto car = Car(1, 3, At({0, 0.1f, 12.f}, 0.f, Vec3{0.7f}));
    parts.insert(parts.end(), car.begin(), car.end());
    // The ribbon sits 14 behind the car's z of 12, at -2, and 0.5 above the car's height.
    parts.push_back({engine::Share(Art::Trail(number)), At({0, 0.6f, 12.f - 14.f}, 0.f, Vec3{1.8f, 1.f, 1.6f})});
    return parts;
}

std::vector<IconPart> CarTheme(int number) { return Car(number, 0, At({0, 0, 0})); }

std::vector<IconPart> Figure(int number) { return {{engine::Share(Art::Figure(number)), At({0, 0, 0})}}; }

}  // namespace

void RegisterThemeIconModels()
{
    IconView car;
    car.yaw = 40.f;
    car.margin = 0.03f;
    ThemeIcons::SetModelSource(ItemType::Car, CarTheme, car);
    IconView scene;
    scene.pitch = 38.f;
    scene.margin = 0.03f;
    // The scene, road and trail views set this to zero; the car and figure views keep the default.
    scene.shadowAlpha = 0.f;
    ThemeIcons::SetModelSource(ItemType::Environment, EnvironmentIconModels, scene);
    IconView road;
    road.yaw = 50.f;
    road.pitch = 42.f;
    road.shadowAlpha = 0.f;
    ThemeIcons::SetModelSource(ItemType::Road, Road, road);
    // Seen from behind, the ribbon in front of the car.
    IconView trail;
    trail.yaw = 215.f;
    trail.pitch = 40.f;
    trail.shadowAlpha = 0.f;
    ThemeIcons::SetModelSource(ItemType::Trail, Trail, trail);
    IconView figure;
    figure.yaw = 25.f;
    figure.pitch = 18.f;
    ThemeIcons::SetModelSource(ItemType::Charecter, Figure, figure);
}

}  // namespace GamePlay
