#pragma once
// Sizes an element to what it holds: a list's content to the height its layout group needs,
// a label's box to its text. Applied by the canvas layout pass while enabled.
#include "platform/scene/Component.h"

namespace engine::ui {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
    void Awake() override;
};

}  // namespace engine::ui
