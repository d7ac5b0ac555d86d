#pragma once
// Lights up the car under the finger while the pointer is held on it, so the player sees which
// car the swipe will move.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace GamePlay {

class PressedCarHighlight : public engine::Component {
public:
    // The pressed car's colour is multiplied by this.
    engine::Vec4 brighten{1.35f, 1.35f, 1.35f, 1.f};

    void LateUpdate() override;
    void OnDisable() override { Light(nullptr); }

    engine::GameObject* lit() const { return lit_.get(); }

private:
    void Light(engine::GameObject* car);

    engine::Ref<engine::GameObject> lit_;
    engine::Vec4 restore_{1.f};
};

}  // namespace GamePlay
