#pragma once
// An outline around the letters of the text on the same object, drawn beneath them: titles stay
// readable over any background. The renderer grows each letter's distance field by `width`, so
// the outline follows the letter shapes (up to about an eighth of the font size).
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class Outline : public Component {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    float width = 2.f;  // local units, outwards from the letters' edges
};

}  // namespace engine::ui
