#pragma once
// The board's low-poly models and generated pictures: car bodies and their colour textures, road
// pieces and road textures, walls, obstacles, lamps, pedestrian figures, trails and scenery.
// Everything is made in code, the same on every run. (The pointing hand and the emoji faces are
// interface art: screens/kit.)
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace GamePlay::Art {

inline constexpr int kCarThemes = 6;
inline constexpr int kCarColours = 4;
inline constexpr int kRoadThemes = 5;
inline constexpr int kTrailThemes = 5;
inline constexpr int kCharecterThemes = 5;

// Car bodies "CarTheme<n>_X3/X4/X5" and the material "CarBody" (CarThemeParts), and their
// colour textures "Car/CarTexture/CarTheme<n>_<k>" (TextureCache), for every car theme.
void RegisterCarThemes();
// Road textures "Road/RoadTexture/road-texture<n>".
void RegisterRoadTextures();

// A body of `cells` cells along +z, its bottom at y = 0, for car theme `theme` (1-based).
engine::Mesh CarBody(int theme, int cells);

// Road pieces in their pivot's frame (see BoardGeometry.h): straight 30 x 10 along -z, corners
// 30 x 30 towards +x and -z. The surface lies just above the lot.
engine::Mesh RoadStraight();
engine::Mesh RoadCorner(bool exit);

engine::Mesh Wall();
engine::Mesh WallCorner();
// Inner obstacles; `kind` from 0 to ObstacleKinds() - 1.
int ObstacleKinds();
engine::Mesh Obstacle(int kind);
bool ObstacleIsMoveable(int kind);
engine::Mesh Lamp();
engine::Mesh Figure(int theme);  // a pedestrian, feet at y = 0, facing +z
engine::Mesh Trail(int theme);   // a ribbon behind a car, along -z
engine::Mesh BumpPuff();

// Scenery.
engine::Mesh Ground(const engine::Vec4& colour);  // 10 x 10 at scale 1
engine::Mesh LotSurface();                        // 10 x 10 at scale 1, parking bays painted by texture
engine::TextureRef LotTexture();
engine::Mesh TreeCluster(int seed, int trees, float spread);
engine::Mesh Building(const engine::Vec3& size, const engine::Vec4& colour);
engine::Mesh ParkingSign();
engine::Mesh BarrierPost();
engine::Mesh BarrierArm();  // along +z from its pivot

// A lit material showing vertex colours, optionally tinted.
engine::MaterialRef Painted(const std::string& name, const engine::Vec4& tint = engine::Vec4{1.f});

}  // namespace GamePlay::Art
