/*
 * Turns a style into a group of stretched images, made from back to front so that later ones draw
 * over earlier ones. The layers follow the group's size, so a caller places the group alone.
 * Corners of different radii come from one painted picture by scaling its sliced borders.
 */
#include "screens/kit/Surface.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Art.h"

namespace Screens::Kit {

namespace ui = engine::ui;

namespace {

// The round pictures are painted with corners of this radius; slicing shrinks them to any other.
constexpr float kPaintedRadius = 50.f;

// Refuses the pointer, so these layers do not take presses from the control they decorate.
ui::Image& Decoration(ui::RectTransform& parent, const std::string& name)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::Stretch(rect);
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.raycastTarget = false;
    return image;
}

}  // namespace

void RoundCorners(ui::Image& image, float radius)
{
    image.sprite = Sprites::Round();
    image.type = ui::Image::Type::Sliced;
    // A larger multiplier shrinks the sliced corners: radius 25 gives 50 / 25 = 2, half the
    // painted size. The floor of 0.5 avoids dividing by zero for a square box.
    image.pixelsPerUnitMultiplier = kPaintedRadius / std::max(radius, 0.5f);
}

void RoundTopCorners(ui::Image& image, float radius)
{
    image.sprite = Sprites::RoundTop();
    image.type = ui::Image::Type::Sliced;
    image.pixelsPerUnitMultiplier = kPaintedRadius / std::max(radius, 0.5f);
}

Surface MakeSurface(ui::RectTransform& parent, const std::string& name, const SurfaceStyle& style)
{
    auto& group = ui::CreateElement(name, &parent);
    ui::Image* shadow = nullptr;
    if (style.shadow) {
        shadow = &Decoration(group, "Shadow");
        shadow->sprite = Sprites::SoftShadow();
        shadow->type = ui::Image::Type::Sliced;
        shadow->SetColor(style.shadowColor);
        // The blurred picture reaches past the box it shades; its corners match the face's.
        const float reach = Sprites::SoftShadowReach();
        // Insets run left, bottom, right, top, and negative ones push outwards. With a reach of 28
        // and a drop of 6 the bottom is -34 and the top -22, so the shadow moves down without
        // changing size.
        ui::Stretch(shadow->rectTransform(), {-reach, -reach - style.shadowDrop, -reach, -reach + style.shadowDrop});
    }
    ui::Image* edge = nullptr;
    // A clear colour or no height means no edge is made, the face fills the group, and the
    // returned edge pointer is null.
    const bool hasEdge = style.edge.a > 0.f && style.edgeHeight > 0.f;
    if (hasEdge) {
        edge = &Decoration(group, "Edge");
        RoundCorners(*edge, style.radius);
        edge->SetColor(style.edge);
        ui::Stretch(edge->rectTransform(), {0.f, 0.f, 0.f, style.edgeHeight});
    }
    ui::Image& face = Decoration(group, "Face");
    RoundCorners(face, style.radius);
    face.SetColor(style.face);
    // The edge stops short at the top and the face at the bottom by the same amount, so both are
    // equally tall and a strip of edgeHeight shows below the face.
    if (hasEdge) ui::Stretch(face.rectTransform(), {0.f, style.edgeHeight, 0.f, 0.f});
    return {group, face, edge, shadow};
}

}  // namespace Screens::Kit
