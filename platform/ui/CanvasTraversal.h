#pragma once
// Walks every canvas in drawing order and hands out each drawable element with what it inherits
// from above: the canvas layer, the canvas-group alpha and raycast blocking, and the clipping of
// the masks it sits under. Drawing and pointer raycasts share this walk, so the pointer always
// meets what is drawn on top.
#include <vector>

#include "platform/ui/Rect.h"

namespace engine {
class ParticleSystem;
}

namespace engine::ui {

class Canvas;
class Graphic;
class SoftMask;

struct VisitedElement {
    Graphic* graphic = nullptr;           // either a graphic
    ParticleSystem* particles = nullptr;  // or a particle effect shown in the interface
    Canvas* sortingRoot = nullptr;
    float groupAlpha = 1.f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clipRect;  // pixels; meaningful when clipped
    float clipSoftness = 0.f;
    const SoftMask* softMask = nullptr;  // the innermost soft mask clipping it
};

// In drawing order: back to front.
std::vector<VisitedElement> VisitInDrawOrder();

}  // namespace engine::ui
