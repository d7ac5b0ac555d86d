#pragma once
// The root of a user-interface tree, drawn over the 3D view (screen-overlay mode).
//
// A root canvas covers the screen: its rectangle is the screen size in reference units (see
// CanvasScaler) and its Transform maps those units to pixels, so every element below it has its
// world position in screen pixels. Root canvases draw in ascending sortingOrder; a canvas nested
// inside another joins its parent's drawing unless it overrides the sorting.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Only for a nested canvas: draw as its own layer at sortingOrder instead of in place.
    bool overrideSorting = false;

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas* rootCanvas();
    // True for a root canvas and for a nested one that overrides the sorting.
    bool isSortingRoot() const;

    // Pixels per reference unit (of the root canvas).
    float scaleFactor();
    // The canvas rectangle's size in reference units.
    Vec2 size();
    RectTransform& rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Lays out every canvas now: screen size and scale, size fitters, layout groups, and the
    // Transforms of every element. Runs each frame before input and before drawing.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in the order they were created.
    static std::vector<Canvas*> All();
    // The sorting roots in drawing order: ascending sortingOrder, then creation order.
    static std::vector<Canvas*> SortingRootsInDrawOrder();

    // Order of creation among canvases, for ties in sortingOrder.
    long long serial() const { return serial_; }

private:
    // A root canvas follows the screen: size, scale and placement of its Transform.
    void ApplyScreen();

    float scale_ = 1.f;
    Vec2 size_{0.f};
    long long serial_ = 0;
};

}  // namespace engine::ui
