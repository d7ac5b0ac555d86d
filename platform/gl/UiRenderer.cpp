/*
 * Turns a list of interface items into textured, blended draw calls. Create prepares the program,
 * fallback textures, mask sampler and vertex layout, and needs a current GL context. Draw then
 * runs in two stages: it has the triangles of each item built into a scratch vector, which Append
 * packs into one shared vertex array while growing or opening batches, and afterwards uploads that
 * array once and issues one call per batch. Glyph atlases get their GPU copies on demand during
 * the first stage.
 */
#include "platform/gl/UiRenderer.h"

#include <cmath>

#include "platform/gl/ShaderSources.h"
#include "platform/gl/SpriteTextures.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/SoftMask.h"

namespace engine::gl {
namespace {

constexpr int kTextureUnit = 0;
constexpr int kMaskUnit = 1;

// A run-time id wins over a name. A null result means there is no picture: SpriteTexture then uses
// white, so the item shows as plain colour, and Append goes without a mask.
TextureRef TextureOf(const ui::Sprite& sprite)
{
    if (sprite.textureId > 0) return SpriteTextures::Find(sprite.textureId);
    if (!sprite.name.empty()) return TextureCache::Load(sprite.name);
    return nullptr;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(GpuCache& cache, FontLibrary& fonts, std::string& error)
{
    std::unique_ptr<UiRenderer> r(new UiRenderer(cache, fonts));
    r->program_ = ShaderProgram::Build("interface", shaders::kUiVertex, shaders::kUiFragment, error);
    if (!r->program_) return nullptr;
    r->program_->Use();
    r->program_->SetSampler("uTexture", kTextureUnit);
    r->program_->SetSampler("uMask", kMaskUnit);
    r->screenSize_ = r->program_->Uniform("uScreenSize");
    r->maskUv_ = r->program_->Uniform("uMaskUv");
    glUseProgram(0);
    r->white_ = UploadTexture(Texture::Solid("white", Vec4{1.f}));
    Texture dot = Texture::Generate("dot", 64, 64, [](int x, int y) {
        // Distance is measured from the centre to the texel's middle, with 1 at the edge. The dot
        // is solid out to 0.65 and fades to nothing at 1: at 0.825 the alpha is 0.175 / 0.35 =
        // 0.5. The corners lie beyond 1 and clamp to 0.
        const float dx = (float(x) + 0.5f) / 32.f - 1.f, dy = (float(y) + 0.5f) / 32.f - 1.f;
        const float a = std::clamp((1.f - std::sqrt(dx * dx + dy * dy)) / 0.35f, 0.f, 1.f);
        return Vec4{1.f, 1.f, 1.f, a};
    });
    dot.wrap = TextureWrap::Clamp;
    r->dot_ = UploadTexture(dot);
    // A mask's picture never repeats: its edge texels reach to the mask's edge.
    glGenSamplers(1, &r->maskSampler_);
    glSamplerParameteri(r->maskSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(r->maskSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(r->maskSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(r->maskSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    r->vao_ = MakeVertexArray();
    glBindVertexArray(r->vao_.id());
    // glVertexAttribPointer records the array buffer bound at that moment, so this empty upload
    // has to come before the attribute set-up.
    r->vertices_.Upload(nullptr, 0);
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(2);
    // The packed colour is four normalised bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(GpuVertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(GpuVertex, params)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(GpuVertex, mask)));
    glBindVertexArray(0);
    if (!CheckErrors("interface renderer set-up")) {
        error = "GL errors while setting up the interface renderer";
        return nullptr;
    }
    return r;
}

UiRenderer::~UiRenderer()
{
    // The sampler is a plain GL name with no owner object. It is still 0 when Create gives up
    // before making it.
    if (maskSampler_) glDeleteSamplers(1, &maskSampler_);
}

GLuint UiRenderer::SpriteTexture(const ui::Sprite& sprite)
{
    const TextureRef texture = TextureOf(sprite);
    return texture ? cache_.TextureFor(texture) : white_.id();
}

GLuint UiRenderer::AtlasTextureFor(GlyphAtlas& atlas)
{
    // One entry per atlas, keyed by its address; the first lookup adds an empty entry, and its
    // texture is made just below.
    AtlasTexture& entry = atlases_[&atlas];
    if (!entry.texture) {
        entry.texture = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, entry.texture.id());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Zero between the glyphs, where filtering at their edges reads.
        const std::vector<std::uint8_t> zero(static_cast<std::size_t>(atlas.size()) * static_cast<std::size_t>(atlas.size()), 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    }
    // Only the glyphs new since the last frame are written; the picture itself lives on the GPU.
    const auto glyphs = atlas.TakeNewGlyphs();
    if (!glyphs.empty()) {
        glBindTexture(GL_TEXTURE_2D, entry.texture.id());
        // Glyph rows are tightly packed single bytes. Under GL's default alignment of 4, a glyph
        // 13 wide would be read as 16 bytes per row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const auto& glyph : glyphs)
            glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE,
                            glyph.rows.data());
    }
    return entry.texture.id();
}

void UiRenderer::Append(const ui::DrawItem& item, const std::vector<UiVertex>& triangles, GLuint texture, bool distanceField)
{
    if (triangles.empty()) return;
    GpuVertex common{};
    // The clip box is stored as minimum and maximum corners; an unclipped item carries an inverted
    // box, minimum 1 and maximum 0.
    common.clip = item.clipped ? Vec4{item.clipRect.x, item.clipRect.y, item.clipRect.xMax(), item.clipRect.yMax()}
                               : Vec4{1.f, 1.f, 0.f, 0.f};
    GLuint mask = 0;
    Vec4 maskUv{0.f, 0.f, 1.f, 1.f};
    if (item.softMask && !item.softMask->maskSprite.empty()) {
        const TextureRef maskTexture = TextureOf(item.softMask->maskSprite);
        // When the mask's picture cannot be found, mask stays 0 and the item is drawn unmasked.
        if (maskTexture) {
            mask = cache_.TextureFor(maskTexture);
            const ui::Rect r = item.softMask->ClipRect();
            common.mask = Vec4{r.x, r.y, r.xMax(), r.yMax()};
            const ui::Rect& uv = item.softMask->maskSprite.uv;
            maskUv = {uv.x, uv.y, uv.width, uv.height};
        }
    }
    // Per vertex: x is the clip softness, y the kind of paint (0 picture, 1 glyphs, 2 shape only),
    // z whether a mask applies, and w the glyph edge shift, filled in below with the kind 2.
    common.params = Vec4{item.clipped ? item.clipSoftness : 0.f, distanceField ? 1.f : 0.f, mask ? 1.f : 0.f, 0.f};

    const int first = static_cast<int>(data_.size());
    for (const UiVertex& v : triangles) {
        GpuVertex g = common;
        g.position = v.position;
        g.uv = v.uv;
        g.color = PackColor(v.color);
        if (!distanceField && v.shapeOnly) g.params.y = 2.f;
        g.params.w = v.edge;
        data_.push_back(g);
    }
    const int count = static_cast<int>(triangles.size());
    // Only the last batch may grow, since joining an earlier one would change the paint order:
    // textures A, B, A give three batches. Growing is just a larger count because the new vertices
    // directly follow the old. The mask's rectangle travels with the vertices, so only its texture
    // and uv have to match.
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().mask == mask &&
        batches_.back().maskUv == maskUv)
        batches_.back().count += count;
    else batches_.push_back({texture, mask, maskUv, first, count});
}

void UiRenderer::Draw(const std::vector<ui::DrawItem>& items, int width, int height)
{
    data_.clear();
    batches_.clear();
    for (const ui::DrawItem& item : items) {
        scratch_.clear();
        switch (item.kind) {
        case ui::DrawItem::Kind::Image:
            ImageTriangles(item, scratch_);
            Append(item, scratch_, SpriteTexture(item.image()->sprite), false);
            break;
        case ui::DrawItem::Kind::Text:
            // The atlas texture is fetched after the text has looked up its glyphs, so those the
            // atlas reports as new by then are uploaded before any batch draws.
            if (GlyphAtlas* atlas = TextTriangles(item, fonts_, scratch_)) Append(item, scratch_, AtlasTextureFor(*atlas), true);
            break;
        case ui::DrawItem::Kind::Particles:
            ParticleTriangles(item, scratch_);
            Append(item, scratch_, item.particles->sprite.empty() ? dot_.id() : SpriteTexture(item.particles->sprite), false);
            break;
        }
    }
    if (batches_.empty()) return;

    glBindVertexArray(vao_.id());
    vertices_.Upload(data_.data(), data_.size() * sizeof(GpuVertex));
    program_->Use();
    glUniform2f(screenSize_, float(width), float(height));
    // List order alone decides what covers what, so depth is neither tested nor written. Culling
    // is off because a mirrored item's triangles wind the other way.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A bound sampler overrides the wrap and filter settings of whatever texture is on its unit,
    // so it is unbound after the loop to leave later users of the unit unaffected.
    glBindSampler(kMaskUnit, maskSampler_);
    for (const Batch& b : batches_) {
        glActiveTexture(GL_TEXTURE0 + kMaskUnit);
        // White replaces a missing mask, so no earlier batch's mask stays bound.
        glBindTexture(GL_TEXTURE_2D, b.mask ? b.mask : white_.id());
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform4f(maskUv_, b.maskUv.x, b.maskUv.y, b.maskUv.z, b.maskUv.w);
        DrawArrays(GL_TRIANGLES, b.first, b.count);
        ++drawCalls_;
    }
    glBindSampler(kMaskUnit, 0);
    glDisable(GL_BLEND);
    // Depth writes must be back on before the next depth clear, which obeys this mask too. Depth
    // testing and culling stay off, so code that needs them enables them itself.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    CheckErrors("interface drawing");
}

}  // namespace engine::gl
