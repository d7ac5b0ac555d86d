#pragma once
// Pictures made at run time (downloaded icons, captures) that the interface shows by number:
// a ui::Sprite with textureId set is drawn with the texture registered under that id. One
// registry serves the whole game; ids are never reused within a run.
#include "platform/render/Texture.h"

namespace engine::gl {

class SpriteTextures {
public:
    // A new id above 0 for the texture.
    static int Add(TextureRef texture);
    // None when the id was never given or has been removed.
    static TextureRef Find(int id);
    static void Remove(int id);
    static void Clear();
};

}  // namespace engine::gl
