#pragma once
// How a surface is drawn: a shader by name and the values it reads, by property name.
//
// Materials are shared by reference (MaterialRef): every renderer that holds the same one
// changes with it. Copy() makes a new, independent material, which is how a car gets its own
// colour texture without touching the theme's material.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace engine {

enum class BlendMode {
    Opaque,
    Transparent,  // blended over what is behind, drawn after the opaque ones, far to near
};

class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material {
public:
    // Shaders the renderer knows.
    static constexpr std::string_view kLit = "Lit";        // soft directional light plus ambient
    static constexpr std::string_view kUnlit = "Unlit";    // colour × texture, no light
    static constexpr std::string_view kSprite = "Sprite";  // unlit, blended, for world-space sprites

    // The usual property names.
    static constexpr std::string_view kBaseMap = "_BaseMap";
    static constexpr std::string_view kBaseColor = "_BaseColor";
    // An outline this many world units wide around the silhouette (0: none), drawn in the
    // surface's own colour darkened to "_OutlineShade" (0.3 unless set): a toon edge that keeps
    // packed models apart.
    static constexpr std::string_view kOutlineWidth = "_OutlineWidth";
    static constexpr std::string_view kOutlineShade = "_OutlineShade";
    // Texture coordinates from the world's x and z instead of the mesh's, one repeat per this
    // many world units (0: the mesh's own): ground that keeps its grain however it is scaled.
    static constexpr std::string_view kWorldUv = "_WorldUv";

    explicit Material(std::string_view shader = kLit, std::string name = {});
    static MaterialRef Create(std::string_view shader = kLit, std::string name = {});
    // A new material with this one's shader and values. Later changes to either leave the other alone.
    MaterialRef Copy() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string_view shader) { shader_ = shader; }

    BlendMode blendMode = BlendMode::Opaque;
    // Order among materials: lower draws first. Opaque 2000 and transparent 3000 unless set.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // The base colour (property "_BaseColor"), white unless set.
    Vec4 color() const { return GetColor(kBaseColor); }
    void SetColor(const Vec4& color) { SetColor(kBaseColor, color); }
    // The base texture (property "_BaseMap").
    TextureRef mainTexture() const { return GetTexture(kBaseMap); }
    void SetMainTexture(TextureRef texture) { SetTexture(kBaseMap, std::move(texture)); }

    // Textures by property; none when unset. Each slot also has a tiling scale and offset.
    TextureRef GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TextureRef texture);
    bool HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }
    Vec2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vec2& scale);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vec2& offset);

    // Colours (white unless set) and numbers (the fallback unless set), by property.
    Vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Vec4& color);
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    float GetFloat(std::string_view property, float fallback = 0.f) const;
    void SetFloat(std::string_view property, float value);

    struct TextureSlot {
        TextureRef texture;
        Vec2 scale{1.f};
        Vec2 offset{0.f};
    };
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }
    const std::map<std::string, Vec4, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    TextureSlot& Slot(std::string_view property);
    const TextureSlot* FindSlot(std::string_view property) const;

    std::string shader_;
    std::string name_;
    int renderQueue_ = -1;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
