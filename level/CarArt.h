#pragma once
// The car themes: a family of low-poly bodies in the three lengths for each theme, and the
// theme's colour textures (swatch atlases, see ArtKit.h), all made in code.
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace GamePlay::Art {

inline constexpr int kCarThemes = 10;

// What a theme's texture paints: the body and its accent (stripes, roofs, signs); the trim is
// the body darkened.
struct CarColours {
    engine::Vec4 body, accent;
};

// Theme `theme` (1-based): its display family and its colours, in texture order.
const char* CarFamily(int theme);
const std::vector<CarColours>& CarPalette(int theme);
// The muted colours that blockers of unblock challenges wear, so the marked car stands out.
const std::vector<CarColours>& BlockerPalette();

// A body `cells` cells long along +z, its bottom at y = 0, front at +z.
engine::Mesh CarBody(int theme, int cells);
// The texture of one palette entry.
engine::Texture CarTexture(const std::string& name, const CarColours& colours);

// Resource names the car theme assets use.
std::string CarMeshName(int theme, int cells);      // "CarTheme3_X4"
std::string CarTexturePath(int theme, int colour);  // "Car/CarTexture/CarTheme3_0"
std::string BlockerTexturePath(int colour);         // "Car/CarTexture/Blocker_0"
inline constexpr const char* kCarMaterial = "CarBody";

// Registers every theme's meshes and the car material (CarThemeParts) and every texture
// (TextureCache).
void RegisterCarThemes();

}  // namespace GamePlay::Art
