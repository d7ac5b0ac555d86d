#pragma once
// Draws the interface over the 3D view: the items of ui::BuildDrawList, back to front, in as
// few calls as their textures allow (consecutive items on the same picture, font atlas or soft
// mask share one call; clipping travels with the vertices and never splits a batch).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FontLibrary.h"
#include "platform/gl/GpuCache.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/UiGeometry.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Sprite.h"

namespace engine::gl {

class UiRenderer {
public:
    static std::unique_ptr<UiRenderer> Create(GpuCache& cache, FontLibrary& fonts, std::string& error);
    ~UiRenderer();

    // Into the bound framebuffer of this size in pixels.
    void Draw(const std::vector<ui::DrawItem>& items, int width, int height);
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    UiRenderer(GpuCache& cache, FontLibrary& fonts) : cache_(cache), fonts_(fonts) {}

    struct GpuVertex {
        Vec2 position;
        Vec2 uv;
        std::uint32_t color;
        Vec4 clip;
        Vec4 params;
        Vec4 mask;
    };
    struct Batch {
        GLuint texture = 0;
        GLuint mask = 0;
        Vec4 maskUv{0.f, 0.f, 1.f, 1.f};
        int first = 0;
        int count = 0;
    };
    struct AtlasTexture {
        TextureName texture;
    };

    GLuint SpriteTexture(const ui::Sprite& sprite);
    GLuint AtlasTextureFor(GlyphAtlas& atlas);
    void Append(const ui::DrawItem& item, const std::vector<UiVertex>& triangles, GLuint texture, bool distanceField);

    GpuCache& cache_;
    FontLibrary& fonts_;
    std::optional<ShaderProgram> program_;
    GLint screenSize_ = -1, maskUv_ = -1;
    TextureName white_, dot_;
    GLuint maskSampler_ = 0;
    VertexArray vao_;
    StreamBuffer vertices_{GL_ARRAY_BUFFER};
    std::map<const GlyphAtlas*, AtlasTexture> atlases_;
    std::vector<GpuVertex> data_;
    std::vector<Batch> batches_;
    std::vector<UiVertex> scratch_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
