#pragma once
// Building interface objects in templates and screens: an object on the UI layer with its
// rectangle, under a parent element.
//
//   auto& panel = ui::CreateElement("Panel", canvasRect);
//   ui::Stretch(panel);
#include <string>

#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

// A new object on the UI layer with a RectTransform, placed under `parent` (none: a root).
RectTransform& CreateElement(const std::string& name, RectTransform* parent = nullptr);
// Fills the parent, inset by the given margins (left, bottom, right, top).
void Stretch(RectTransform& rect, Vec4 margins = Vec4{0.f});
// Anchors at one point of the parent (0..1), with that point as pivot, at an offset and size.
void PlaceAt(RectTransform& rect, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace engine::ui
