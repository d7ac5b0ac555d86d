#pragma once
// Textures by resource path, each loaded once.
//
// A resource path names a picture under the content folder (see platform/resources), with or
// without its extension: "Road/RoadTexture/road-texture1" finds road-texture1.png (or .jpg,
// .jpeg, .bmp, .tga). Textures generated in code can be registered under a path with Add, and
// then win over files. A missing or broken picture logs one line the first time and reads as
// none until Clear. One cache serves the whole game.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureRef Load(std::string_view resourcePath);
    // A picture file outside the content folder (a downloaded icon, a test's file).
    static TextureRef LoadFile(const std::filesystem::path& file);
    static void Add(const std::string& resourcePath, TextureRef texture);

    // Drops the loaded textures nothing else holds any more, and forgets misses; generated
    // ones stay, having no file to come back from.
    static void ReleaseUnused();
    static void Clear();
    // Textures held (misses not counted).
    static std::size_t size();
};

}  // namespace engine
