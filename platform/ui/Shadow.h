#pragma once
// A copy of the graphic on the same object drawn beneath it, moved by `effectDistance` and
// painted in `effectColor`: a drop shadow. Text casts its letters (with their outline), a
// picture casts its shape.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class Shadow : public Component {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 effectDistance{1.f, -1.f};  // local units; y up, so a shadow below is negative
};

}  // namespace engine::ui
