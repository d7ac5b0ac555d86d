#pragma once
// The board's low-poly models and generated pictures: road pieces, road textures and the arrows
// of the one-way ring, walls, obstacles, lamps, the exit barrier, pedestrian figures, trails, the
// marked car's badge and the unblock gap's light. Everything is made in code, the same on every
// run. Cars are in CarArt.h, the props round the lot in SceneryArt.h; the pointing hand and the
// emoji faces are interface art (screens/kit).
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine {
class ParticleSystem;
}

namespace GamePlay::Art {

inline constexpr int kRoadThemes = 5;
inline constexpr int kTrailThemes = 5;
inline constexpr int kCharecterThemes = 5;

// Road textures "Road/RoadTexture/road-texture<n>": asphalt, bricks, cobbles, a sand track, neon.
std::string RoadTexturePath(int theme);
engine::Texture RoadTexture(int theme);
void RegisterRoadTextures();

// Road pieces in their pivot's frame (see BoardGeometry.h): straight 30 x 10 along -z, corners
// 30 x 30 towards +x and -z. The surface lies just above the lot.
engine::Mesh RoadStraight();
engine::Mesh RoadCorner(bool exit);
// A chevron painted on the road, pointing along +z.
engine::Mesh RoadArrow();

engine::Mesh Wall();
engine::Mesh WallCorner();
// Inner obstacles; `kind` from 0 to ObstacleKinds() - 1. The moveable ones (cones, barrels,
// water barriers) carry the tag "Moveable".
int ObstacleKinds();
engine::Mesh Obstacle(int kind);
bool ObstacleIsMoveable(int kind);
engine::Mesh Lamp();
engine::Mesh BumpPuff();

// Pedestrian figures: a body with its head and clothes, and the limbs that swing as it walks,
// each hanging from its joint at the origin. Feet at y = 0, facing +z.
engine::Mesh FigureBody(int theme);
engine::Mesh FigureLeg(int theme);
engine::Mesh FigureArm(int theme);
engine::Vec3 FigureHip(int theme, bool left);       // where a leg hangs from
engine::Vec3 FigureShoulder(int theme, bool left);  // where an arm hangs from
bool FigureHops(int theme);                         // it hops at the ends of its path

// A trail left behind a car on its way out: puffs of smoke, sparkles, a rainbow, bubbles or
// flames, as particles in world space.
void DressTrail(engine::ParticleSystem& trail, int theme);

// Scenery of the lot itself.
engine::Mesh Ground(const engine::Vec4& colour);  // 10 x 10 at scale 1
engine::Mesh LotSurface();                        // 10 x 10 at scale 1
engine::TextureRef LotTexture();                  // two cells per repeat, tiled in world space
engine::Mesh ParkingSign();
engine::Mesh BarrierPost();
engine::Mesh BarrierArm();  // along +z from its pivot
// The unblock challenges: the marked car's badge, floating over it and pointing to its way out
// (+x), and the glowing strip across the gap in the wall ring.
engine::Mesh MarkedCarBadge();
engine::Mesh GapLight();

// A lit material showing vertex colours, optionally tinted.
engine::MaterialRef Painted(const std::string& name, const engine::Vec4& tint = engine::Vec4{1.f});
// The same with a toon outline of the given width.
engine::MaterialRef Outlined(const std::string& name, float width);

}  // namespace GamePlay::Art
