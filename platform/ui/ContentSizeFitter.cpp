/*
 * Measures what each fitted axis asks for and writes it to the rectangle. Width is settled before
 * height, so a height that depends on the width is measured against the fitted one.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <cmath>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Awake() { RectTransform::Of(gameObject()); }

void ContentSizeFitter::Apply()
{
    RectTransform& rt = RectTransform::Of(gameObject());
    const Axis axes[2] = {Axis::Horizontal, Axis::Vertical};
    const FitMode fits[2] = {horizontalFit, verticalFit};
    for (int i = 0; i < 2; ++i) {
        if (fits[i] != FitMode::PreferredSize) continue;
        const float wanted = LayoutUtility::PreferredSize(rt, axes[i]);
        // Differences within 1e-4 are ignored, so a settled size isn't rewritten.
        if (std::abs(rt.size()[i] - wanted) > 1e-4f) rt.SetSizeWithCurrentAnchors(axes[i], wanted);
    }
}

}  // namespace engine::ui
