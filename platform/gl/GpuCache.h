#pragma once
// GPU copies of the meshes and textures the scene shows, made on first use and kept while the
// scene still holds the original. Meshes and textures never change once shared, so a copy
// never goes stale; Sweep lets go of copies whose original is gone.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/gl/GpuMesh.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine::gl {

// Uploads RGBA8 pixels (rows bottom first) into a new texture with the given sampling.
TextureName UploadTexture(const Texture& texture);

class GpuCache {
public:
    const GpuMesh& MeshFor(const MeshRef& mesh);
    GLuint TextureFor(const TextureRef& texture);

    // Drops copies whose original nothing holds any more.
    void Sweep();
    void Clear();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> source;
        TextureName gpu;
    };
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
};

}  // namespace engine::gl
