/*
 * Places the children of a row, column or grid by measuring them, aligning the result inside the
 * padding and writing each child's inset and size. Both layouts work on axis indices, 0 for x and
 * 1 for y, with y insets counted from the top. PreferredSize answers the reverse question, how
 * much room the children need, and uses the same child list and measuring rules as Arrange so that
 * the two agree.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>(); rt && LayoutUtility::TakesPartInLayout(*rt))
            out.push_back(rt);
    return out;
}

float LayoutGroup::Alignment(int axis) const
{
    // The value is an index into a 3 x 3 table read row by row: 5 is column 2, row 1, giving 1
    // horizontally and 0.5 vertically.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, int axis, float inset, float size)
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, inset, size);
}

// ---------------------------------------------------------------- rows and columns

float LinearLayoutGroup::ChildSize(RectTransform& child, int axis) const
{
    return control(axis) ? LayoutUtility::PreferredSize(child, axis == 0 ? Axis::Horizontal : Axis::Vertical)
                         : child.size()[axis];
}

void LinearLayoutGroup::Arrange()
{
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const Vec2 size = rectTransform().size();
    const int a = along(), b = 1 - a;
    const float n = static_cast<float>(children.size());
    const float available = size[a] - PaddingTotal(a);
    const float across = size[b] - PaddingTotal(b);

    std::vector<float> sizes;
    // There is one gap fewer than there are children.
    float total = spacing * (n - 1.f);
    for (RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, a));
        total += sizes.back();
    }
    // With 300 available and two children of 100 spaced by 20, the total is 220 and the surplus
    // 80; expanding adds 40 to each, so the slots are 140 wide and start at 0 and 160.
    const float surplus = available - total;
    const float share = expand(a) && surplus > 0.f ? surplus / n : 0.f;
    // Shared surplus leaves nothing to align. Otherwise the whole row moves, and a negative
    // surplus under centre alignment overflows both ends equally.
    float position = PaddingStart(a) + (share > 0.f ? 0.f : surplus * Alignment(a));

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float slot = sizes[i] + share;
        // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned
        // within the slot.
        const float own = control(a) ? slot : sizes[i];
        float crossSize = child.size()[b];
        // Across the row, expanding matters only for controlled children.
        if (control(b)) crossSize = expand(b) ? across : ChildSize(child, b);
        Place(child, a, position + (slot - own) * Alignment(a), own);
        Place(child, b, PaddingStart(b) + (across - crossSize) * Alignment(b), crossSize);
        position += slot + spacing;
    }
}

float LinearLayoutGroup::PreferredSize(Axis axis)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const auto children = LayoutChildren();
    float result = 0.f;
    for (RectTransform* child : children) {
        const float s = ChildSize(*child, i);
        // Sizes add up along the group, while across it the largest child decides. With no
        // children only the padding remains.
        result = i == along() ? result + s : std::max(result, s);
    }
    if (i == along() && !children.empty()) result += spacing * static_cast<float>(children.size() - 1);
    return result + PaddingTotal(i);
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const
{
    // Counting at least one child keeps both results at 1 or more, and Arrange divides by them.
    count = std::max(count, 1);
    const Vec2 size = rectTransform().size();
    // Rounds up, so 7 children in 3 columns need 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = ceilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = ceilDiv(count, rows);
    } else if (startAxis == StartAxis::Horizontal) {
        const float width = size.x - PaddingTotal(0);
        // The last cell needs no gap after it, so one spacing is added to the width: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The small margin keeps rounding
        // from losing a column that fits exactly.
        columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = ceilDiv(count, columns);
    } else {
        const float height = size.y - PaddingTotal(1);
        rows = std::max(1, static_cast<int>(std::floor((height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        columns = ceilDiv(count, rows);
    }
}

void GridLayoutGroup::Arrange()
{
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    const bool byRows = startAxis == StartAxis::Horizontal;
    // Only as many columns and rows as the children fill.
    const int usedColumns = byRows ? std::min(columns, n) : columns;
    const int usedRows = byRows ? rows : std::min(rows, n);

    const Vec2 size = rectTransform().size();
    const Vec2 block{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                     static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    // The block is aligned as a whole; a partly filled last row is not aligned on its own.
    const float startX = padding.left + (size.x - PaddingTotal(0) - block.x) * Alignment(0);
    const float startY = padding.top + (size.y - PaddingTotal(1) - block.y) * Alignment(1);
    const int corner = static_cast<int>(startCorner);

    for (int i = 0; i < n; ++i) {
        int x = byRows ? i % columns : i / rows;
        int y = byRows ? i / columns : i % rows;
        // The corner's low bit mirrors columns and its next bit mirrors rows. Mirroring uses the
        // filled counts, so cells stay inside the block: with 3 used columns, column 0 becomes 2.
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        Place(*children[static_cast<std::size_t>(i)], 0, startX + static_cast<float>(x) * (cellSize.x + spacing.x), cellSize.x);
        Place(*children[static_cast<std::size_t>(i)], 1, startY + static_cast<float>(y) * (cellSize.y + spacing.y), cellSize.y);
    }
}

float GridLayoutGroup::PreferredSize(Axis axis)
{
    const int n = static_cast<int>(LayoutChildren().size());
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    if (axis == Axis::Horizontal) {
        // Here the column count comes from the width, so the current width is returned instead of
        // deriving one from the other.
        if (constraint == Constraint::Flexible && startAxis == StartAxis::Horizontal) return rectTransform().size().x;
        if (n == 0) return PaddingTotal(0);
        return PaddingTotal(0) + static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    }
    if (constraint == Constraint::Flexible && startAxis == StartAxis::Vertical) return rectTransform().size().y;
    if (n == 0) return PaddingTotal(1);
    // A flexible grid filled by rows gets its row count from the current width, so the width must
    // be settled before the height is asked for.
    return PaddingTotal(1) + static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
}

}  // namespace engine::ui
