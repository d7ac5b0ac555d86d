#pragma once
// The data asset of a car theme, "Car/CarThemeData/Theme<number>", as written in content: the
// names of its parts. CarThemeData finds the parts themselves.
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace ThemeSelection {

struct CarThemeAsset {
    std::string material;               // name of the base car-body material (CarThemeParts)
    std::vector<std::string> mesh;      // names of the body meshes (CarThemeParts): X3, X4, X5
    std::vector<std::string> textures;  // resource paths of the colour textures (TextureCache)
    // Muted colours for the cars that stand in the marked car's way in unblock challenges (theme
    // 1); none: they all take texture 0.
    std::vector<std::string> blockerTextures;

    static constexpr auto fields = engine::Fields(
        engine::Field("material", &CarThemeAsset::material), engine::Field("mesh", &CarThemeAsset::mesh),
        engine::Field("textures", &CarThemeAsset::textures), engine::Field("blockerTextures", &CarThemeAsset::blockerTextures));
};

}  // namespace ThemeSelection
