/*
 * Limits the mask to graphics flagged soft-maskable, and sets that flag across a whole branch of
 * objects.
 */
#include "platform/ui/SoftMask.h"

#include "platform/ui/Graphic.h"

namespace engine::ui {

bool SoftMask::Clips(const Graphic& graphic) const { return graphic.softMaskable; }

void SoftMask::SetSoftMaskable(GameObject& root, bool value)
{
    for (Graphic* g : root.GetComponentsInChildren<Graphic>(true)) g->softMaskable = value;
}

}  // namespace engine::ui
