/*
 * Works out which part of a rectangle a picture covers and which part of its texture goes there.
 * DrawRect fits the sprite's shape into the layout rectangle, VisibleRect cuts that by the fill,
 * and VisibleUv makes the same cut in the texture, so a partial fill reveals the picture instead
 * of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void Image::SetNativeSize()
{
    if (sprite.size.x <= 0.f || sprite.size.y <= 0.f) return;
    // 100 pixels per unit is the layout's own density, so a 100-ppu sprite keeps its pixel size.
    const float ppu = sprite.pixelsPerUnit > 0.f ? sprite.pixelsPerUnit : 100.f;
    // A 200-pixel side at 200 pixels per unit becomes 100 layout units.
    const Vec2 native = sprite.size * (100.f / ppu);
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, native.x);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, native.y);
}

Rect Image::DrawRect() const
{
    const Rect r = rectTransform().rect();
    const bool keepsShape = preserveAspect && (type == Type::Simple || type == Type::Filled);
    // Empty sizes return early, which also keeps the aspect divisions below from dividing by zero.
    if (!keepsShape || sprite.size.x <= 0.f || sprite.size.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    const float spriteAspect = sprite.size.x / sprite.size.y;
    const float rectAspect = r.width / r.height;
    const Vec2 pivot = rectTransform().pivot();
    Rect out = r;
    // The sprite is relatively wider, so width limits it. A 2:1 sprite in a 100 x 100 rectangle
    // gets height 50, and a pivot of 0.5 shifts it up by 25.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

Rect Image::VisibleRect() const
{
    Rect r = DrawRect();
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) return r;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        // Origin 1 keeps the far edge fixed: width 100 filled to 0.25 starts at 75.
        if (fillOrigin == 1) r.x += r.width - w;
        r.width = w;
    } else {
        const float h = r.height * fillAmount_;
        if (fillOrigin == 1) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

Rect Image::VisibleUv() const
{
    Rect uv = sprite.uv;
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) return uv;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = uv.width * fillAmount_;
        if (fillOrigin == 1) uv.x += uv.width - w;
        uv.width = w;
    } else {
        const float h = uv.height * fillAmount_;
        if (fillOrigin == 1) uv.y += uv.height - h;
        uv.height = h;
    }
    return uv;
}

}  // namespace engine::ui
