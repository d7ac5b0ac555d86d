/*
 * Uploads meshes and textures on first request and hands back the stored copy afterwards. Entries
 * are keyed by the original's address and also hold a weak reference to it, which tells whether
 * that original still lives. Each request stamps the entry with the current frame; NextFrame
 * advances that count, and Sweep compares the two to drop what has gone unused. Uploading and
 * dropping copies both make GL calls, so the owning context must be current.
 */
#include "platform/gl/GpuCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/MeshDetail.h"

namespace engine::gl {
namespace {

// The smaller levels, each a 2 x 2 average of the one above (the last row or column of an
// odd size is taken twice), as glGenerateMipmap makes them. Made here rather than by the
// driver: a software one compiles a shader for it, which the first frame would wait for.
void UploadMipLevels(const Texture& texture)
{
    int width = texture.width(), height = texture.height();
    std::vector<std::uint8_t> above(texture.pixels().begin(), texture.pixels().end()), level;
    // Runs down to 1 x 1, as 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1: a mipmapping filter needs the
    // full chain, or the texture counts as incomplete.
    for (int mip = 1; width > 1 || height > 1; ++mip) {
        const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
        level.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        for (int y = 0; y < h; ++y) {
            // Once a side is down to 1, 2 * y + 1 would lie outside the picture; the clamp reads
            // row 0 twice instead.
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < w; ++x) {
                const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int px, int py) {
                        return int(above[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(px)) *
                                             4 +
                                         static_cast<std::size_t>(c)]);
                    };
                    const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to the nearest value: a sum of 7 gives 2, where plain
                    // division would give 1.
                    level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                          static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        // The new level becomes the next source, and the old storage is reused for the one after.
        above.swap(level);
        width = w;
        height = h;
    }
}

}  // namespace

TextureName UploadTexture(const Texture& texture)
{
    TextureName name = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, name.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool smooth = texture.filter == TextureFilter::Bilinear;
    const bool mipmapped = smooth && (texture.width() > 1 || texture.height() > 1);
    // Writes to the texture bound above, so it must run before anything else is bound.
    if (mipmapped) UploadMipLevels(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

const GpuMesh& GpuCache::MeshFor(const MeshRef& mesh, float coarseError)
{
    auto& entry = meshes_[mesh.get()];
    entry.used = frame_;
    // A new mesh may be allocated at a dead one's address and find its entry. The expired
    // reference exposes that, and both copies are dropped. A fresh entry's empty reference also
    // reads as expired.
    if (entry.source.expired()) {
        entry.source = mesh;
        entry.gpu.reset();
        entry.coarse.reset();
        entry.coarseError = 0.f;
    }
    if (coarseError > 0.f) {
        // Only one coarse copy is kept, for the last error asked for; another value replaces it.
        // The error is recorded even when there is no coarser version, so SimplifiedMesh is not
        // asked again each frame.
        if (entry.coarseError != coarseError) {
            const auto coarse = SimplifiedMesh(*mesh, coarseError);
            entry.coarse = coarse ? std::make_unique<GpuMesh>(GpuMesh::From(*coarse)) : nullptr;
            entry.coarseError = coarseError;
        }
        if (entry.coarse) return *entry.coarse;
    }
    // The full copy is made only when wanted, so a mesh drawn only coarsely never uploads it.
    if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>(GpuMesh::From(*mesh));
    return *entry.gpu;
}

GLuint GpuCache::TextureFor(const TextureRef& texture)
{
    auto& entry = textures_[texture.get()];
    entry.used = frame_;
    // As with meshes, an expired source means the address now belongs to another texture, whose
    // pixels must replace the old copy.
    if (!entry.gpu || entry.source.expired()) {
        entry.source = texture;
        entry.gpu = UploadTexture(*texture);
        // The GPU has it now; the pixels are made again should this copy ever be swept.
        texture->ReleasePixels();
    }
    return entry.gpu.id();
}

void GpuCache::Sweep(long long unusedFrames)
{
    // With a limit of 600, a copy last used in frame 100 survives frame 700 and goes in a sweep at
    // 701.
    auto stale = [&](const auto& item) { return item.second.source.expired() || frame_ - item.second.used > unusedFrames; };
    std::erase_if(meshes_, stale);
    std::erase_if(textures_, stale);
}

void GpuCache::Clear()
{
    meshes_.clear();
    textures_.clear();
}

}  // namespace engine::gl
