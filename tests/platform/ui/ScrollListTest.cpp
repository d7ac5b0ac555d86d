// A scrolling list like the theme shop's: rows in a column inside a masked view port.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SoftMask.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

class ScrollList : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // View port 600 x 800 in the middle of the screen: pixels 120..420 by 280..680.
        Image& view = Picture("Viewport", {0, 0}, {600, 800});
        viewport = &view.rectTransform();
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;

        content = &CreateElement("Content", viewport);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto& column = content->gameObject().AddComponent<VerticalLayoutGroup>();
        column.spacing = 20;
        column.padding = {10, 10, 10, 10};
        column.childControlHeight = false;
        column.childForceExpandHeight = false;
        content->gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;

        for (int i = 0; i < 10; ++i) {
            Image& row = Picture("Row" + std::to_string(i), {0, 0}, {100, 150}, content);
            auto& button = row.gameObject().AddComponent<Button>();
            button.onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        Canvas::ForceUpdateCanvases();
    }

    float ScrollY() { return content->anchoredPosition().y; }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollList, ContentGrowsToItsRowsAndStartsAtTheTop)
{
    // 10 rows of 150, 9 gaps of 20, 10 padding above and below.
    EXPECT_NEAR(content->size().y, 1700.f, 1e-3f);
    EXPECT_NEAR(content->size().x, 600.f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    // Row 3 sits 10 + 3 x 170 below the content's top, full width less the padding.
    const Rect row3 = GameObject::Find("Row3")->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(row3.yMax(), 1360.f - 10.f - 3 * 170.f, 1e-3f);
    EXPECT_NEAR(row3.x, 250.f, 1e-3f);
    EXPECT_NEAR(row3.width, 580.f, 1e-3f);
}

TEST_F(ScrollList, DraggingScrollsAndStopsAtBothEnds)
{
    // Six steps of 25 pixels upwards; the drag starts after the first step.
    Drag(Pixel({0, 0}), Pixel({0, 300}));
    EXPECT_NEAR(ScrollY(), 250.f, 1e-2f);
    Drag(Pixel({0, -300}), Pixel({0, 400}), 14);
    EXPECT_NEAR(ScrollY(), 900.f, 1e-2f);  // 1700 of content in an 800 view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    Drag(Pixel({0, 350}), Pixel({0, -350}), 14);
    Drag(Pixel({0, 350}), Pixel({0, -350}), 14);
    EXPECT_NEAR(ScrollY(), 0.f, 1e-2f);
    EXPECT_TRUE(clicked.empty());  // drags started on rows never click them
}

TEST_F(ScrollList, NormalizedPositionPlacesTheContent)
{
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ScrollY(), 450.f, 1e-2f);
    scroll->SetNormalizedPosition({0.f, 0.f});
    EXPECT_NEAR(ScrollY(), 900.f, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(ScrollList, RowsAreClippedToTheViewPortAndOnlyVisibleRowsTakeTaps)
{
    scroll->SetVerticalNormalizedPosition(0.5f);
    const auto items = BuildDrawList();
    int rows = 0;
    for (const DrawItem& item : items) {
        if (item.graphic->gameObject().name().rfind("Row", 0) != 0) continue;
        ++rows;
        ASSERT_TRUE(item.clipped);
        ExpectRectNear(item.clipRect, Rect{120, 280, 300, 400});
    }
    // Rows wholly above or below the window are left out of drawing: scrolled by 450, rows 2
    // to 7 show in part or whole.
    EXPECT_EQ(rows, 6);
    // A row half hidden under the top edge takes a tap only on its visible half.
    const Rect row2 = GameObject::Find("Row2")->GetComponent<RectTransform>()->ScreenRect();
    Tap({270, row2.y + 2});
    Tap({270, 680 + 5});  // above the view port: nothing there
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(ScrollList, ElasticListStretchesPastTheEndAndSpringsBack)
{
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Drag(Pixel({0, 0}), Pixel({0, -300}));  // pulling the top down past its end
    const float pulled = ScrollY();
    EXPECT_LT(pulled, -50.f);
    EXPECT_GT(pulled, -250.f);  // less than the finger moved
    RunFor(1.f);
    EXPECT_NEAR(ScrollY(), 0.f, 0.5f);
}

TEST_F(ScrollList, InertiaCarriesAFlickOnAndComesToRestInside)
{
    scroll->inertia = true;
    Press(Pixel({0, -300}));
    for (int i = 1; i <= 4; ++i) MoveTo(Pixel({0, -300.f + 60.f * static_cast<float>(i)}));
    Release(Pixel({0, -60}));
    const float atRelease = ScrollY();
    Frames(10);
    EXPECT_GT(ScrollY(), atRelease + 20.f);
    RunFor(5.f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.f);
    EXPECT_LE(ScrollY(), 900.f + 1e-3f);
}

TEST_F(ScrollList, SoftMaskClipsOnlySoftMaskableCards)
{
    Image& tab = Picture("RoadTab", {0, 0}, {400, 400});
    auto& soft = tab.gameObject().AddComponent<SoftMask>();
    soft.softness = 12;
    Image& road = Picture("RoadCard", {0, 150}, {300, 300}, &tab.rectTransform());
    Image& car = Picture("CarCard", {0, -150}, {300, 300}, &tab.rectTransform());
    SoftMask::SetSoftMaskable(road.gameObject(), true);
    for (const DrawItem& item : BuildDrawList()) {
        if (item.graphic == &road) {
            EXPECT_TRUE(item.clipped);
            EXPECT_EQ(item.softMask, &soft);
            EXPECT_FLOAT_EQ(item.clipSoftness, 12.f);
            ExpectRectNear(item.clipRect, Rect{170, 380, 200, 200});
        }
        if (item.graphic == &car) {
            EXPECT_FALSE(item.clipped);
        }
    }
}

}  // namespace
