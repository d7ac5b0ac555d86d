#pragma once
// A picture as the interface refers to it: a content name the renderer resolves, or a texture
// the renderer already holds (icons loaded at run time), with the sub-rectangle and the
// nine-slice borders that sliced images use.
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"

namespace engine::ui {

struct Sprite {
    std::string name;             // content path, e.g. "UI/Coin"; empty when textureId is set
    int textureId = 0;            // a renderer texture; 0 means "look up name"
    Vec2 size{0.f};               // pixels of the picture (its native size)
    Vec4 border{0.f};             // nine-slice borders in pixels: left, bottom, right, top
    Rect uv{0.f, 0.f, 1.f, 1.f};  // the part of the texture that is this picture
    float pixelsPerUnit = 100.f;

    bool empty() const { return name.empty() && textureId == 0; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine::ui
