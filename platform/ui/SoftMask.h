#pragma once
// A mask with a soft, picture-shaped edge: the renderer fades the graphics below by the mask
// sprite's alpha over the mask's rectangle. Only graphics made soft-maskable are affected; the
// rest draw unclipped, as the theme shop's car and scene cards do.
#include "platform/ui/RectMask.h"
#include "platform/ui/Sprite.h"

namespace engine::ui {

class SoftMask : public RectMask {
public:
    // The mask's shape; empty: the plain rectangle with `softness` at the edges.
    Sprite maskSprite;

    bool Clips(const Graphic& graphic) const override;

    // Makes every graphic in a branch soft-maskable (or not), as cards are when filled in.
    static void SetSoftMaskable(GameObject& root, bool value);
};

}  // namespace engine::ui
