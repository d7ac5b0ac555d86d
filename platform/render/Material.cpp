/*
 * Stores a material's textures, colours and numbers in three maps keyed by property name. Reads
 * never add an entry: an unset property yields a default, so the maps hold just what was set. A
 * texture, its scale and its offset share one slot per property, which the first of their setters
 * creates and the others then fill in.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(std::string_view shader, std::string name) : shader_(shader), name_(std::move(name)) {}

MaterialRef Material::Create(std::string_view shader, std::string name)
{
    return std::make_shared<Material>(shader, std::move(name));
}

// Textures are shared read-only, so copying the slots copies everything that can change.
MaterialRef Material::Copy() const { return std::make_shared<Material>(*this); }

// Any negative queue counts as unset, so 0 is a valid explicit order. When unset, the result
// follows blendMode at the time of the call: switching a material to Transparent moves it from
// 2000 to 3000.
int Material::renderQueue() const
{
    if (renderQueue_ >= 0) return renderQueue_;
    return blendMode == BlendMode::Transparent ? 3000 : 2000;
}

Material::TextureSlot& Material::Slot(std::string_view property)
{
    // std::less<> lets the map compare the view directly, so a string is built just for a new key.
    auto found = textures_.find(property);
    if (found == textures_.end()) found = textures_.emplace(std::string(property), TextureSlot{}).first;
    return found->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const
{
    auto found = textures_.find(property);
    return found == textures_.end() ? nullptr : &found->second;
}

TextureRef Material::GetTexture(std::string_view property) const
{
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view property, TextureRef texture) { Slot(property).texture = std::move(texture); }

Vec2 Material::GetTextureScale(std::string_view property) const
{
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->scale : Vec2{1.f};
}

// Works before any texture is set: the slot then holds a null texture, and a later SetTexture
// keeps this scale.
void Material::SetTextureScale(std::string_view property, const Vec2& scale) { Slot(property).scale = scale; }

Vec2 Material::GetTextureOffset(std::string_view property) const
{
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->offset : Vec2{0.f};
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) { Slot(property).offset = offset; }

// An unset colour reads the same as one set to white; HasColor tells them apart.
Vec4 Material::GetColor(std::string_view property) const
{
    auto found = colors_.find(property);
    return found == colors_.end() ? Vec4{1.f} : found->second;
}

void Material::SetColor(std::string_view property, const Vec4& color)
{
    auto found = colors_.find(property);
    if (found == colors_.end()) colors_.emplace(std::string(property), color);
    else found->second = color;
}

float Material::GetFloat(std::string_view property, float fallback) const
{
    auto found = floats_.find(property);
    return found == floats_.end() ? fallback : found->second;
}

void Material::SetFloat(std::string_view property, float value)
{
    auto found = floats_.find(property);
    if (found == floats_.end()) floats_.emplace(std::string(property), value);
    else found->second = value;
}

}  // namespace engine
