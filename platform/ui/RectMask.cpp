/*
 * Takes the clip rectangle from the object's RectTransform, which Awake ensures exists, and spares
 * graphics whose maskable is off.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void RectMask::Awake() { RectTransform::Of(gameObject()); }

bool RectMask::Clips(const Graphic& graphic) const { return graphic.maskable; }

Rect RectMask::ClipRect() const { return RectTransform::Of(gameObject()).ScreenRect(); }

}  // namespace engine::ui
