#pragma once
// Clips the graphics below it to its rectangle (scroll list view ports). Clipped parts neither
// draw nor catch the pointer.
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace engine::ui {

class Graphic;

class RectMask : public Component {
public:
    // Pixels over which the edge fades out (0: a hard edge).
    float softness = 0.f;

    // Whether this mask clips that graphic.
    virtual bool Clips(const Graphic& graphic) const;
    // The clipping rectangle on screen, in pixels.
    Rect ClipRect() const;

    void Awake() override;
};

}  // namespace engine::ui
