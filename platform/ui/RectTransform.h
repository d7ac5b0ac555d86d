#pragma once
// The rectangle of a user-interface element, laid out against its parent's rectangle.
//
// anchorMin/anchorMax pick a region of the parent (0..1 on each axis); the element's size is
// that region plus sizeDelta, and anchoredPosition places its pivot relative to the anchors.
// The object's Transform carries the result: its local position is the pivot relative to the
// parent's pivot, so a root canvas's children have world positions in screen pixels. Moving the
// Transform directly (a tween, SetPosition) is picked up as a new anchoredPosition.
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace engine::ui {

class Canvas;

enum class Axis { Horizontal, Vertical };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Component {
public:
    // The element's rectangle; added to the object when it has none yet.
    static RectTransform& Of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Lower-left and upper-right corners relative to the anchors (the editor's left/bottom and
    // -right/-top); setting one keeps the other corner where it is.
    Vec2 offsetMin();
    Vec2 offsetMax();
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Makes the size along one axis exactly `size`, whatever the anchors stretch over.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element to one parent edge at `inset` from it with the given size (layout groups).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Size in the element's own units (reference units under a scaled canvas).
    Vec2 size() const;
    // The rectangle in local space, relative to the pivot.
    Rect rect() const;

    // Corners in world space (screen pixels under a screen-overlay canvas), in the order
    // lower-left, upper-left, upper-right, lower-right; scale and rotation included.
    std::array<Vec3, 4> GetWorldCorners();
    // Bounds of the world corners: the element's rectangle on screen, in pixels.
    Rect ScreenRect();
    // Bounds in the root canvas's reference units, origin at the canvas's lower-left corner.
    Rect CanvasRect();

    RectTransform* parentRect() const;
    // The canvas that maps this element to the screen (the outermost one above it).
    Canvas* rootCanvas() const;

    // Brings the Transform and the layout values into agreement (layout pass and every read).
    void Sync();
    // Sync of this element and every element above it, outermost first.
    void SyncChain();

    // A root canvas sets its own rectangle (the screen, centred pivot) and its Transform; the
    // element then leaves the Transform alone until released.
    void DriveAsCanvas(Vec2 canvasSize);
    void ReleaseFromCanvas();
    bool drivenByCanvas() const { return drivenByCanvas_; }

private:
    // The point in the parent's local space that anchoredPosition is measured from.
    Vec2 AnchorReference() const;
    void WriteLocal();
    // What every size and anchor point depends on besides the element's own position: the
    // anchors, pivots and sizes of every element, the tree's shape and which objects have a
    // rectangle.
    static std::uint64_t LayoutState();
    // Anchors, pivot and size are set through this, so what was worked out from them goes.
    void SetLayoutValue(Vec2& field, Vec2 value);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.f, 100.f};
    Vec2 anchoredPosition_{0.f, 0.f};
    Vec2 writtenLocal_{0.f, 0.f};  // what the last sync left in the Transform
    bool hasWritten_ = false;
    bool drivenByCanvas_ = false;
    // parentRect's last answer, and what it was found on.
    mutable const Transform* parentFrom_ = nullptr;
    mutable std::uint64_t parentStamp_ = 0;
    mutable RectTransform* parentRect_ = nullptr;
    // size()'s last answer and the layout state it was worked out in: the layout and the
    // event system ask for every element's size, each asking its parents', several times a frame.
    mutable Vec2 size_{0.f};
    mutable std::uint64_t sizeState_ = ~std::uint64_t{0};
    // What the last Sync saw: while the Transform and the layout stay as they were, the element
    // and its Transform agree (the layout pass syncs every element every frame).
    std::uint64_t syncedPlacement_ = ~std::uint64_t{0};
    std::uint64_t syncedState_ = ~std::uint64_t{0};
    static inline std::uint64_t layoutChanges_ = 0;
};

}  // namespace engine::ui
