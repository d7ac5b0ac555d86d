#pragma once
// Fades and locks a whole branch of the interface: alpha multiplies every graphic below,
// interactable=false disables every control below, blocksRaycasts=false lets the pointer
// through. Groups nest (values multiply / combine) unless one ignores the groups above it.
#include "platform/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over this object and those above it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float alpha_ = 1.f;
};

}  // namespace engine::ui
