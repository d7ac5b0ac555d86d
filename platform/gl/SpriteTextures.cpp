/*
 * Keeps run-time textures in one process-wide map from number to texture reference, made on first
 * use and shared by the static functions.
 */
#include "platform/gl/SpriteTextures.h"

#include <unordered_map>

namespace engine::gl {
namespace {

struct Registry {
    std::unordered_map<int, TextureRef> textures;
    int next = 1;
};

Registry& R()
{
    static Registry registry;
    return registry;
}

}  // namespace

int SpriteTextures::Add(TextureRef texture)
{
    // Clear leaves this counter running, so an old id finds nothing afterwards.
    const int id = R().next++;
    R().textures[id] = std::move(texture);
    return id;
}

TextureRef SpriteTextures::Find(int id)
{
    auto found = R().textures.find(id);
    return found == R().textures.end() ? nullptr : found->second;
}

void SpriteTextures::Remove(int id) { R().textures.erase(id); }

void SpriteTextures::Clear() { R().textures.clear(); }

}  // namespace engine::gl
