#pragma once
// A picture made at run time (a downloaded icon), registered so the interface can show it: put
// sprite() in a ui::Image. The registration lasts while some copy of the Picture lives, so the
// component that shows it keeps the Picture; the renderer uploads the pixels when it first
// draws them (headless runs keep just the pixels).
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace engine::net {

class Picture {
public:
    Picture() = default;
    explicit Picture(TextureRef texture);

    explicit operator bool() const { return static_cast<bool>(registration_); }
    TextureRef texture() const;
    int textureId() const;
    // The whole picture at its own size.
    ui::Sprite sprite() const;

private:
    struct Registration;
    std::shared_ptr<const Registration> registration_;
};

}  // namespace engine::net
