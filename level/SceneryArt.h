#pragma once
// The props that make each environment its own place: trees, rocks, buildings, landmarks and the
// small things around them. Each model stands on y = 0 at the origin, faces +z, is coloured by
// its vertices and is drawn with one lit material, so a whole scenery part merges into one draw.
// `seed` varies a model's proportions and colours; the same seed always gives the same model.
#include <cstdint>

#include "platform/core/MathUtil.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace GamePlay::Art {

// Trees and plants.
engine::Mesh PineTree(std::uint64_t seed, float height = 22.f, bool snowy = false);
engine::Mesh RoundTree(std::uint64_t seed, float height = 18.f, const engine::Vec4& leaves = {0.36f, 0.7f, 0.3f, 1.f});
engine::Mesh BirchTree(std::uint64_t seed, float height = 22.f);
engine::Mesh PalmTree(std::uint64_t seed, float height = 26.f);
engine::Mesh Cactus(std::uint64_t seed, float height = 14.f);
engine::Mesh Bush(std::uint64_t seed, float size = 6.f, const engine::Vec4& leaves = {0.32f, 0.62f, 0.28f, 1.f});
engine::Mesh Mushroom(std::uint64_t seed, float height = 5.f);
engine::Mesh Flowers(std::uint64_t seed, float spread = 8.f);

// Ground shapes.
engine::Mesh Rock(std::uint64_t seed, float size, const engine::Vec4& colour);
engine::Mesh Dune(float length, float width, float height, const engine::Vec4& colour);
engine::Mesh Mesa(std::uint64_t seed, float size);
engine::Mesh Mountain(std::uint64_t seed, float height, const engine::Vec4& rock, bool snowCap);
engine::Mesh Water(const engine::Vec2& size, const engine::Vec4& colour);  // a flat pool, surface at y = 0.3
engine::Mesh Crater(float radius, const engine::Vec4& colour);
engine::Mesh Crystal(std::uint64_t seed, float height, const engine::Vec4& colour);
engine::Mesh Iceberg(std::uint64_t seed, float size);
engine::Mesh SnowMound(float size);
engine::Mesh Field(const engine::Vec2& size, const engine::Vec4& crop, const engine::Vec4& soil, bool rows);

// Buildings and landmarks.
engine::Mesh House(std::uint64_t seed, const engine::Vec4& walls, const engine::Vec4& roof);
engine::Mesh Shop(std::uint64_t seed, const engine::Vec4& walls, const engine::Vec4& awning);
engine::Mesh Tower(std::uint64_t seed, const engine::Vec3& size, const engine::Vec4& walls);
engine::Mesh Church();
engine::Mesh Barn();
engine::Mesh Silo();
engine::Mesh Windmill();
engine::Mesh HayBale();
engine::Mesh Factory(std::uint64_t seed, const engine::Vec4& walls);
engine::Mesh Chimney(float height);
engine::Mesh Tank(float radius, float height, const engine::Vec4& colour);
engine::Mesh Container(std::uint64_t seed);
engine::Mesh Pyramid(float size, const engine::Vec4& stone);
engine::Mesh Obelisk(float height);
engine::Mesh Sphinx();
engine::Mesh Temple();
engine::Mesh Cabin(std::uint64_t seed, bool snowy);
engine::Mesh Igloo(float size);
engine::Mesh ResearchHut();
engine::Mesh Dome(float radius, const engine::Vec4& glass);
engine::Mesh Antenna();
engine::Mesh Rover();
engine::Mesh Planet(float radius, const engine::Vec4& colour, const engine::Vec4& ring);
engine::Mesh LifeguardTower();
engine::Mesh Parasol(std::uint64_t seed);
engine::Mesh Sailboat(std::uint64_t seed);
engine::Mesh Billboard(const engine::Vec4& panel);

// Creatures and small things.
engine::Mesh Penguin(std::uint64_t seed);
engine::Mesh Snowman();
engine::Mesh Cow(std::uint64_t seed);
engine::Mesh Camel();
engine::Mesh Bench();
engine::Mesh FenceRun(float length, const engine::Vec4& colour);  // along +x from the origin
engine::Mesh Log(float length);
engine::Mesh Tent(const engine::Vec4& cloth);

// Ground textures, tiled in world space (Material::kWorldUv): grass, sand, snow and so on.
enum class GroundKind { Grass, Sand, Snow, Ice, Concrete, Soil, ForestFloor, Regolith, Paving, Pebbles };
engine::Texture GroundTexture(GroundKind kind, const engine::Vec4& base, std::uint64_t seed);

}  // namespace GamePlay::Art
