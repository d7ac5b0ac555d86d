// Layout groups and size fitters: where the children of a column, a row and a grid land.
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

class Layout : public UITest {
protected:
    // A 600 x 600 container at the canvas centre: reference x 240..840, y 660..1260.
    RectTransform& Container() { return Box("Container", {0, 0}, {600, 600}); }
    std::vector<RectTransform*> Children(RectTransform& parent, int count, Vec2 size)
    {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i) out.push_back(&Box("Child" + std::to_string(i), {0, 0}, size, &parent));
        return out;
    }
    static Rect At(RectTransform* rt) { return rt->CanvasRect(); }
};

TEST_F(Layout, ColumnStacksFromTheTopWithPaddingAndSpacing)
{
    RectTransform& box = Container();
    auto& column = box.gameObject().AddComponent<VerticalLayoutGroup>();
    column.padding = {20, 40, 30, 0};
    column.spacing = 10;
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    column.childControlWidth = false;
    column.childForceExpandWidth = false;
    column.childAlignment = TextAnchor::UpperCenter;
    auto kids = Children(box, 3, {100, 50});
    kids[1]->SetSizeDelta({200, 80});
    Canvas::ForceUpdateCanvases();

    // Free width 540 between the paddings; centred children.
    ExpectRectNear(At(kids[0]), Rect{240 + 20 + 220, 1260 - 30 - 50, 100, 50});
    ExpectRectNear(At(kids[1]), Rect{240 + 20 + 170, 1260 - 30 - 60 - 80, 200, 80});
    ExpectRectNear(At(kids[2]), Rect{240 + 20 + 220, 1260 - 30 - 150 - 50, 100, 50});

    // An inactive or ignored child leaves no gap.
    kids[1]->gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(At(kids[2]).yMax(), 1260.f - 30.f - 60.f, 1e-3f);
    kids[1]->gameObject().SetActive(true);
    kids[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(At(kids[2]).yMax(), 1260.f - 30.f - 60.f, 1e-3f);

    // Bottom alignment moves the whole block down.
    column.childAlignment = TextAnchor::LowerLeft;
    Canvas::ForceUpdateCanvases();
    ExpectRectNear(At(kids[2]), Rect{260, 660, 100, 50});
    ExpectRectNear(At(kids[0]), Rect{260, 720, 100, 50});
}

TEST_F(Layout, RowThatControlsSizesSharesTheWidth)
{
    RectTransform& box = Container();
    auto& row = box.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 12;
    row.padding = {6, 6, 0, 0};
    auto kids = Children(box, 3, {100, 100});
    kids[0]->gameObject().AddComponent<LayoutElement>().preferredWidth = 60;
    Canvas::ForceUpdateCanvases();

    // Only the first child asks for a width (60); 600 - 12 - 24 - 60 = 504 is shared three ways.
    const float share = 504.f / 3.f;
    EXPECT_NEAR(At(kids[0]).x, 246.f, 1e-3f);
    EXPECT_NEAR(At(kids[0]).width, 60 + share, 1e-3f);
    EXPECT_NEAR(At(kids[1]).x, 246 + 60 + share + 12, 1e-3f);
    EXPECT_NEAR(At(kids[1]).width, share, 1e-3f);
    EXPECT_NEAR(At(kids[2]).xMax(), 834.f, 1e-3f);
    // Forced to expand across: the full height.
    EXPECT_NEAR(At(kids[1]).height, 600.f, 1e-3f);
    EXPECT_NEAR(At(kids[1]).y, 660.f, 1e-3f);
    // Laying out again changes nothing.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(At(kids[0]).width, 60 + share, 1e-3f);
}

TEST_F(Layout, GridFillsRowsAndItsContentGrowsToFit)
{
    // The cross-promotion grid: fixed three columns, rows as needed.
    RectTransform& content = Box("Grid", {0, 0}, {600, 10});
    content.SetPivot({0.5f, 1});
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.cellSize = {180, 200};
    grid.spacing = {15, 25};
    grid.padding = {0, 0, 10, 10};
    grid.childAlignment = TextAnchor::UpperCenter;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto cells = Children(content, 7, {1, 1});
    Canvas::ForceUpdateCanvases();

    // Three rows: 10 + 3 x 200 + 2 x 25 + 10.
    EXPECT_NEAR(content.size().y, 670.f, 1e-3f);
    const float top = content.CanvasRect().yMax();
    const float left = 240.f + (600.f - (3 * 180.f + 2 * 15.f)) / 2.f;
    struct Cell {
        int index, column, row;
    };
    for (const Cell c : {Cell{0, 0, 0}, Cell{2, 2, 0}, Cell{3, 0, 1}, Cell{6, 0, 2}}) {
        const Rect r = At(cells[static_cast<std::size_t>(c.index)]);
        EXPECT_NEAR(r.x, left + static_cast<float>(c.column) * 195.f, 1e-3f) << c.index;
        EXPECT_NEAR(r.yMax(), top - 10.f - static_cast<float>(c.row) * 225.f, 1e-3f) << c.index;
        EXPECT_NEAR(r.width, 180.f, 1e-3f);
        EXPECT_NEAR(r.height, 200.f, 1e-3f);
    }

    // Starting at the upper-right corner mirrors the columns.
    grid.startCorner = GridLayoutGroup::Corner::UpperRight;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(At(cells[0]).x, left + 2 * 195.f, 1e-3f);

    // Flexible: as many columns as fit the width (600 holds 4 cells of 135 with 15 between).
    grid.constraint = GridLayoutGroup::Constraint::Flexible;
    grid.startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid.cellSize = {135, 200};
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(At(cells[3]).x, 240.f + (600.f - (4 * 135.f + 3 * 15.f)) / 2.f + 3 * 150.f, 1e-3f);
    EXPECT_NEAR(At(cells[4]).yMax(), top - 10.f - 225.f, 1e-3f);
}

TEST_F(Layout, FitterSizesALabelToItsText)
{
    // The coin counter's text box grows with the number.
    RectTransform& box = Box("CoinText", {0, 0}, {10, 10});
    auto& text = box.gameObject().AddComponent<Text>();
    text.fontSize = 50;
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    auto& fitter = box.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    text.SetText("120");
    Canvas::ForceUpdateCanvases();
    const float narrow = box.size().x;
    EXPECT_NEAR(narrow, text.preferredWidth(), 1e-3f);
    EXPECT_NEAR(box.size().y, 60.f, 1e-3f);  // one line at 1.2 x the size
    text.SetText("12000");
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(box.size().x, narrow * 1.5f);

    fitter.SetEnabled(false);
    text.SetText("1");
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(box.size().x, narrow * 1.5f);  // left as it was
}

}  // namespace
