#include "platform/gl/GpuCache.h"

namespace engine::gl {

TextureName UploadTexture(const Texture& texture)
{
    TextureName name = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, name.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool smooth = texture.filter == TextureFilter::Bilinear;
    const bool mipmapped = smooth && (texture.width() > 1 || texture.height() > 1);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

const GpuMesh& GpuCache::MeshFor(const MeshRef& mesh)
{
    auto& entry = meshes_[mesh.get()];
    if (!entry.gpu || entry.source.expired()) {
        entry.source = mesh;
        entry.gpu = std::make_unique<GpuMesh>(GpuMesh::From(*mesh));
    }
    return *entry.gpu;
}

GLuint GpuCache::TextureFor(const TextureRef& texture)
{
    auto& entry = textures_[texture.get()];
    if (!entry.gpu || entry.source.expired()) {
        entry.source = texture;
        entry.gpu = UploadTexture(*texture);
    }
    return entry.gpu.id();
}

void GpuCache::Sweep()
{
    std::erase_if(meshes_, [](const auto& item) { return item.second.source.expired(); });
    std::erase_if(textures_, [](const auto& item) { return item.second.source.expired(); });
}

void GpuCache::Clear()
{
    meshes_.clear();
    textures_.clear();
}

}  // namespace engine::gl
