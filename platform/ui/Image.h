#pragma once
// A picture: a sprite tinted by the colour, drawn whole, nine-sliced, tiled or partly filled
// (progress bars, radial timers).
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;       // sliced: draw the middle part
    bool preserveAspect = false;  // simple and filled: keep the sprite's shape inside the rect
    float pixelsPerUnitMultiplier = 1.f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    // The part of the rectangle (local units) the picture covers once the aspect is kept.
    Rect DrawRect() const;
    // For Simple images and linear fills: the part actually drawn and the matching texture
    // coordinates. A radial fill draws DrawRect() cut by fillAmount around fillOrigin.
    Rect VisibleRect() const;
    Rect VisibleUv() const;

    DrawKind drawKind() const override { return DrawKind::Image; }

private:
    float fillAmount_ = 1.f;
};

}  // namespace engine::ui
