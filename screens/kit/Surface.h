#pragma once
// The kit's basic solid: a rounded face, optionally standing on a darker bottom edge (buttons,
// panels) and casting a soft shadow. Built as a group whose children are the shadow, the edge
// and the face, so whatever is placed on the face draws over all three.
#include <string>

#include "screens/kit/Look.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Screens::Kit {

struct SurfaceStyle {
    Color face = Palette::Panel;
    float radius = Size::PopupRadius;
    Color edge = engine::ui::colors::Clear;  // none when clear
    float edgeHeight = 0.f;
    bool shadow = false;
    float shadowDrop = Size::ShadowDrop;
    Color shadowColor = Palette::Shadow;
};

struct Surface {
    engine::ui::RectTransform& rect;  // the group: place and size this
    engine::ui::Image& face;          // put the contents here
    engine::ui::Image* edge = nullptr;
    engine::ui::Image* shadow = nullptr;
};

Surface MakeSurface(engine::ui::RectTransform& parent, const std::string& name, const SurfaceStyle& style);

// Makes the image a box with round corners of this radius (the round picture, sliced).
void RoundCorners(engine::ui::Image& image, float radius);
// Only the top corners rounded (a header band on a panel).
void RoundTopCorners(engine::ui::Image& image, float radius);

}  // namespace Screens::Kit
