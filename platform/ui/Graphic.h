#pragma once
// Something the interface draws: a picture, a text, a particle effect. Holds what every
// drawable shares: colour, whether it catches the pointer, and whether masks above clip it.
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class Canvas;
class RectTransform;

enum class DrawKind { Image, Text };

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Only the alpha of the colour (picture opacity, fades).
    void SetAlpha(float a) { color_.a = a; }

    // Catches the pointer, so it can be pressed and hides what lies beneath from the pointer.
    bool raycastTarget = true;
    // Clipped by a RectMask above it.
    bool maskable = true;
    // Clipped by a SoftMask above it: soft masking is opted into per graphic.
    bool softMaskable = false;

    // A multiplier that controls apply at run time (the pressed tint of a button, a toggle's
    // check mark fading out), kept apart from the colour the screen sets.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Colour as drawn: colour x tint x the alpha of the canvas groups above.
    Color DrawColor() const;

    // Whether a screen point lies on this graphic's rectangle (masks are the raycaster's part).
    virtual bool HitTest(Vec2 screenPoint) const;
    virtual DrawKind drawKind() const = 0;

    void Awake() override;

private:
    Color color_ = colors::White;
    Color tint_ = colors::White;
};

}  // namespace engine::ui
