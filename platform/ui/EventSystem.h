#pragma once
// Routes the pointer to the interface. Every frame, in the engine's input phase right after the
// input state is applied, it finds the topmost element under the pointer that catches it and
// sends presses, releases, clicks, hovers and drags to the handlers above that element.
//
// It serves every canvas; the first canvas to wake installs it.
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;
class Canvas;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* sortingRoot = nullptr;
    int depth = 0;  // drawing position; higher is nearer the player
};

class EventSystem {
public:
    static void Install();
    // One frame of pointer routing (the input phase runs it).
    static void Process();

    // Elements under a screen point that catch the pointer, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // Whether the interface would take a press at that point (game code ignores such touches).
    static bool IsPointerOverUI(Vec2 screenPoint);
    static bool IsPointerOverUI();

    // The object holding the current press, if any.
    static GameObject* currentPressed();
    static bool isDragging();

    static bool enabled();
    static void SetEnabled(bool value);
    // Pixels the pointer must travel before a press becomes a drag.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // Forgets the press and hover (engine reset).
    static void Clear();
};

}  // namespace engine::ui
