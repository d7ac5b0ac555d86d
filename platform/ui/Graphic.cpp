/*
 * Resolves rectangle, canvas and pointer hits through the object's RectTransform at call time, and
 * combines the graphic's own colours with its groups' fade.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine::ui {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().rootCanvas(); }

Color Graphic::DrawColor() const
{
    Color c = color_ * tint_;
    // Groups affect alpha only: 0.8 colour, 0.5 tint and 0.5 group give 0.2.
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

bool Graphic::HitTest(Vec2 screenPoint) const
{
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace engine::ui
