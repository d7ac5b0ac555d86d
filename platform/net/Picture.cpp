/*
 * Ties a texture's entry in SpriteTextures to a shared, immutable registration, so copying a
 * Picture copies a pointer and the last copy removes the entry.
 */
#include "platform/net/Picture.h"

#include "platform/gl/SpriteTextures.h"

namespace engine::net {

// Not copyable, since two owners would remove the same id twice. The texture must stay declared
// before id, whose initializer reads it.
struct Picture::Registration {
    TextureRef texture;
    int id = 0;

    explicit Registration(TextureRef t) : texture(std::move(t)), id(gl::SpriteTextures::Add(texture)) {}
    ~Registration() { gl::SpriteTextures::Remove(id); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};

Picture::Picture(TextureRef texture)
{
    if (texture) registration_ = std::make_shared<const Registration>(std::move(texture));
}

TextureRef Picture::texture() const { return registration_ ? registration_->texture : nullptr; }

int Picture::textureId() const { return registration_ ? registration_->id : 0; }

ui::Sprite Picture::sprite() const
{
    ui::Sprite sprite;
    if (!registration_) return sprite;
    sprite.textureId = registration_->id;
    sprite.size = Vec2{float(registration_->texture->width()), float(registration_->texture->height())};
    return sprite;
}

}  // namespace engine::net
