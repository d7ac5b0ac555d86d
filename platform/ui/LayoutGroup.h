#pragma once
// Places the children of an element: in a column, a row or a grid, with padding and spacing.
// The canvas layout pass calls Arrange every frame; size fitters read PreferredSize.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace engine::ui {

class RectTransform;
enum class Axis;

class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange() = 0;
    virtual float PreferredSize(Axis axis) = 0;

    void Awake() override;

protected:
    RectTransform& rectTransform() const;
    // The children that are placed, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Where leftover space goes along an axis: 0 at the left or top, 1 at the right or bottom.
    float Alignment(int axis) const;
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingTotal(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    // Sets a child's place along an axis, measured from the left or top edge.
    static void Place(RectTransform& child, int axis, float inset, float size);
};

// A column (vertical) or a row (horizontal).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    // Set the children's sizes (to their preferred size, or to fill when forced to expand)
    // rather than keep the sizes they have.
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Share out leftover space among the children.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Arrange() override;
    float PreferredSize(Axis axis) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    int along() const { return vertical_ ? 1 : 0; }
    bool control(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float ChildSize(RectTransform& child, int axis) const;

    bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f, 0.f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children in the current width and height.
    void GridSize(int count, int& columns, int& rows) const;

    void Arrange() override;
    float PreferredSize(Axis axis) override;
};

}  // namespace engine::ui
