#pragma once
// GPU copies of the meshes and textures the scene shows, made on first use and kept while the
// scene still holds the original. Meshes and textures never change once shared, so a copy
// never goes stale; Sweep lets go of copies whose original is gone, and of those not drawn for
// a while (another environment's ground, a popup's pictures): their originals may be kept for
// good by a cache, and a copy is quickly made again. Pictures painted in code or read from files
// give up their pixels once uploaded, and make them again when a swept copy is wanted back.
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
    // With `coarseError` above 0, the copy of its coarser version of that error (SimplifiedMesh),
    // or of the mesh itself when it has none.
    const GpuMesh& MeshFor(const MeshRef& mesh, float coarseError = 0.f);
    GLuint TextureFor(const TextureRef& texture);

    // Drops copies whose original nothing holds any more, and those not used in the last
    // `unusedFrames` frames (counted by NextFrame).
    void Sweep(long long unusedFrames = kUnusedFrames);
    void NextFrame() { ++frame_; }
    static constexpr long long kUnusedFrames = 600;
    void Clear();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
        std::unique_ptr<GpuMesh> coarse;  // none when the mesh has no coarser version
        float coarseError = 0.f;          // what `coarse` was made for; 0 before it was asked for
        long long used = 0;               // the frame it was last asked for
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> source;
        TextureName gpu;
        long long used = 0;
    };
    long long frame_ = 0;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
};

}  // namespace engine::gl
