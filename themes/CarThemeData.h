#pragma once
// A car theme as the cars use it: the base material of the car bodies, one body mesh per car
// length and the colour textures the cars take in turn.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "themes/CarThemeAsset.h"

namespace ThemeSelection {

struct CarThemeData {
    engine::MaterialRef material;                     // shared; every car gets its own copy
    std::vector<engine::MeshRef> mesh;                // body mesh by car length: [0] X3, [1] X4, [2] X5
    std::vector<engine::TextureRef> textures;         // theme 1 needs two: unblock challenges use 0 and 1
    std::vector<engine::TextureRef> blockerTextures;  // muted colours for unblock blockers; may be empty

    // "Car/CarThemeData/Theme3"
    static std::string Path(int number);
    static std::optional<CarThemeAsset> LoadAsset(int number);
    // The asset with its parts found, in the asset's order. None, with one log line, when the
    // asset is missing or unreadable or names a part that is not there.
    static std::optional<CarThemeData> Load(int number);
};

}  // namespace ThemeSelection
