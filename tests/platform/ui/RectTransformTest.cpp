// Anchored layout: where an element's rectangle lands for given anchors, pivot, position and
// size, under nesting and under the canvas scaling for different screens.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label, float tolerance = 1e-3f)
{
    ExpectRectNear(actual, expected, tolerance, label);
}

struct LayoutCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect canvasRect;  // reference units, origin at the canvas's lower-left corner
};

class RectLayout : public UITest {};

TEST_F(RectLayout, AnchorsPivotPositionAndSizePlaceTheRectangle)
{
    const LayoutCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
        {"full stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}, {0, 1620, 1080, 200}},
        {"pivot at lower-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {200, 100}, {340, 960, 200, 100}},
        {"partial stretch", {0.25f, 0.25f}, {0.75f, 0.5f}, {0, 0}, {10, 10}, {20, 0}, {280, 490, 560, 480}},
        {"bottom-right with offset", {1, 0}, {1, 0}, {1, 0}, {-10, 15}, {60, 40}, {1010, 15, 60, 40}},
    };
    for (const auto& c : cases) {
        RectTransform& rt = Box(c.label, {0, 0}, {1, 1});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.CanvasRect(), c.canvasRect, c.label);
        // 540 x 960 pixels show the 1080 x 1920 reference at half size.
        const Rect& e = c.canvasRect;
        ExpectRect(rt.ScreenRect(), {e.x * 0.5f, e.y * 0.5f, e.width * 0.5f, e.height * 0.5f}, c.label);
        // The pivot is where the Transform sits.
        const Vec3 pivotPixel = rt.transform().position();
        EXPECT_NEAR(pivotPixel.x, (e.x + e.width * c.pivot.x) * 0.5f, 1e-3f) << c.label;
        EXPECT_NEAR(pivotPixel.y, (e.y + e.height * c.pivot.y) * 0.5f, 1e-3f) << c.label;
    }
}

TEST_F(RectLayout, OffsetsMoveOneCornerAndKeepTheOther)
{
    RectTransform& rt = Box("panel", {0, 0}, {1, 1});
    Stretch(rt);
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectRect(rt.CanvasRect(), {10, 20, 1040, 1860}, "both offsets");
    EXPECT_NEAR(rt.sizeDelta().x, -40.f, 1e-4f);
    EXPECT_NEAR(rt.sizeDelta().y, -60.f, 1e-4f);
    EXPECT_NEAR(rt.offsetMin().x, 10.f, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -40.f, 1e-4f);

    // The bottom of a view port rising to make room for a button leaves its top alone.
    rt.SetOffsetMin({0, 210});
    ExpectRect(rt.CanvasRect(), {0, 210, 1050, 1670}, "raised bottom");
}

TEST_F(RectLayout, NestedElementsFollowTheirParentRectangle)
{
    RectTransform& parent = Box("card", {100, 0}, {400, 400});
    RectTransform& band = Box("band", {0, 10}, {1, 1}, &parent);
    band.SetAnchors({0, 0}, {1, 0.5f});
    band.SetPivot({0.5f, 0});
    band.SetSizeDelta({-20, 0});
    band.SetAnchoredPosition({0, 10});
    RectTransform& badge = Box("badge", {0, 0}, {50, 50}, &band);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});

    ExpectRect(parent.CanvasRect(), {440, 760, 400, 400}, "parent");
    ExpectRect(band.CanvasRect(), {450, 770, 380, 200}, "band");
    ExpectRect(badge.CanvasRect(), {780, 920, 50, 50}, "badge");

    // Resizing the parent carries the children along: the band stretches, the badge stays in
    // the band's corner.
    parent.SetSizeDelta({600, 400});
    ExpectRect(band.CanvasRect(), {350, 770, 580, 200}, "band after resize");
    ExpectRect(badge.CanvasRect(), {880, 920, 50, 50}, "badge after resize");

    // Scale on a parent Transform scales what is below it on screen.
    parent.transform().SetLocalScale(Vec3{0.5f});
    ExpectRect(parent.CanvasRect(), {490, 860, 300, 200}, "scaled parent");
    ExpectRect(badge.CanvasRect(), {640 + 0.5f * (880 - 640), 960 + 0.5f * (920 - 960), 25, 25}, "scaled badge");
}

// Sizes are kept between reads: every change they depend on must still reach them.
TEST_F(RectLayout, SizesAlreadyReadFollowEveryChangeAboveThem)
{
    RectTransform& card = Box("card", {0, 0}, {400, 400});
    RectTransform& other = Box("other", {0, 0}, {200, 100});
    RectTransform& band = Box("band", {0, 0}, {0, 0}, &card);
    band.SetAnchors({0, 0}, {1, 0.5f});
    RectTransform& fill = Box("fill", {0, 0}, {-10, 0}, &band);
    fill.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(fill.size(), (Vec2{390, 200}));

    card.SetSizeDelta({600, 400});
    EXPECT_EQ(fill.size(), (Vec2{590, 200})) << "a grandparent resized";
    card.SetOffsetMax(card.offsetMax() + Vec2{0, 100});
    EXPECT_EQ(fill.size(), (Vec2{590, 250})) << "a grandparent's corner moved";
    band.SetInsetAndSizeFromParentEdge(Edge::Top, 0, 60);
    EXPECT_EQ(fill.size(), (Vec2{590, 60})) << "the parent pinned to an edge";
    band.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(band.size(), (Vec2{200, 60})) << "the parent moved under another element";
    EXPECT_EQ(fill.size(), (Vec2{190, 60}));

    band.SetAnchors({0, 0}, {1, 1});
    band.SetSizeDelta({0, 0});
    other.transform().SetParent(nullptr, false);
    EXPECT_EQ(fill.size(), (Vec2{190, 100}));
    DestroyImmediate(&other);
    EXPECT_EQ(band.size(), (Vec2{0, 0})) << "no rectangle above any more";

    // A new pivot moves the rectangle around its anchored point, and what sits in its corner along.
    RectTransform& badge = Box("badge", {0, 0}, {50, 50}, &card);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    const Rect cardBefore = card.CanvasRect();
    ExpectRect(badge.CanvasRect(), {cardBefore.xMax() - 50, cardBefore.yMax() - 50, 50, 50}, "badge");
    card.SetPivot({0, 0});
    const Rect cardAfter = card.CanvasRect();
    EXPECT_NE(cardAfter.x, cardBefore.x);
    ExpectRect(badge.CanvasRect(), {cardAfter.xMax() - 50, cardAfter.yMax() - 50, 50, 50}, "badge after the pivot");

    // The canvas follows the screen.
    band.transform().SetParent(&canvasRoot->transform(), false);
    const Vec2 before = fill.size();
    Screen::SetSize(540, 1200);
    Canvas::ForceUpdateCanvases();
    EXPECT_NE(fill.size(), before);
    EXPECT_EQ(fill.size(), (canvasRoot->size() - Vec2{10, 0}));
}

TEST_F(RectLayout, MovingTheTransformIsTakenAsTheNewAnchoredPosition)
{
    RectTransform& coin = Box("coin", {0, 0}, {80, 80});
    coin.SetAnchors({0, 1}, {0, 1});
    coin.SetAnchoredPosition({100, -100});
    // A tween or a flight moves the coin in world space (screen pixels).
    coin.transform().SetPosition({270.f, 480.f, 0.f});
    EXPECT_NEAR(coin.anchoredPosition().x, 540.f, 1e-3f);
    EXPECT_NEAR(coin.anchoredPosition().y, -960.f, 1e-3f);
    // And the layout keeps it there from now on, even when the anchors change.
    coin.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    coin.SetAnchoredPosition({0, 0});
    ExpectRect(coin.ScreenRect(), {250, 460, 40, 40}, "re-anchored coin");
}

TEST_F(RectLayout, InsetFromParentEdgePinsToThatEdge)
{
    RectTransform& content = Box("content", {0, 0}, {600, 1000});
    RectTransform& row = Box("row", {0, 0}, {10, 10}, &content);
    row.SetInsetAndSizeFromParentEdge(Edge::Top, 30, 120);
    row.SetInsetAndSizeFromParentEdge(Edge::Left, 15, 200);
    // Content spans x 240..840 and y 460..1460 in reference units.
    ExpectRect(row.CanvasRect(), {255, 1460 - 30 - 120, 200, 120}, "from top-left");
    row.SetInsetAndSizeFromParentEdge(Edge::Right, 5, 100);
    row.SetInsetAndSizeFromParentEdge(Edge::Bottom, 0, 40);
    ExpectRect(row.CanvasRect(), {840 - 5 - 100, 460, 100, 40}, "from bottom-right");
}

struct ScreenCase {
    int width, height;
    float match;
    float scale;
    Vec2 canvasSize;
    CanvasScaler::ScreenMatchMode mode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
};

TEST_F(RectLayout, ReferenceResolutionScalesToTheScreen)
{
    const ScreenCase cases[] = {
        {540, 960, 0.f, 0.5f, {1080, 1920}},
        {540, 960, 1.f, 0.5f, {1080, 1920}},
        {1080, 2400, 0.f, 1.f, {1080, 2400}},
        {1080, 2400, 1.f, 1.25f, {864, 1920}},
        {1080, 2400, 0.5f, std::sqrt(1.25f), {1080 / std::sqrt(1.25f), 2400 / std::sqrt(1.25f)}},
        {1440, 1920, 1.f, 1.f, {1440, 1920}},
        // Expand keeps the whole reference on screen: a tall phone gains height, a wide window width.
        {540, 1200, 0.f, 0.5f, {1080, 2400}, CanvasScaler::ScreenMatchMode::Expand},
        {1440, 1920, 0.f, 1.f, {1440, 1920}, CanvasScaler::ScreenMatchMode::Expand},
        {1440, 1920, 0.f, 1440.f / 1080.f, {1080, 1440}, CanvasScaler::ScreenMatchMode::Shrink},
    };
    auto& scaler = *canvasRoot->GetComponent<CanvasScaler>();
    RectTransform& header = Box("header", {0, -100}, {200, 100});
    header.SetAnchors({0.5f, 1}, {0.5f, 1});
    header.SetPivot({0.5f, 1});
    RectTransform& footer = Box("footer", {0, 0}, {0, 150});
    footer.SetAnchors({0, 0}, {1, 0});
    footer.SetPivot({0.5f, 0});

    for (const auto& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        Screen::SetSize(c.width, c.height);
        scaler.matchWidthOrHeight = c.match;
        scaler.screenMatchMode = c.mode;
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << label;
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2f) << label;
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2f) << label;
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height), s = c.scale;
        // The header hangs 100 units below the top, centred; the footer spans the full width.
        ExpectRect(header.ScreenRect(), {W / 2 - 100 * s, H - 200 * s, 200 * s, 100 * s}, label + " header", 1e-2f);
        ExpectRect(footer.ScreenRect(), {0, 0, W, 150 * s}, label + " footer", 1e-2f);
    }
}

TEST_F(RectLayout, ScreenPointsMapIntoRotatedAndScaledElements)
{
    RectTransform& dial = Box("dial", {0, 0}, {200, 100});
    dial.transform().SetLocalEulerAngles({0, 0, 90});
    Vec2 local;
    // 60 units to the right of the centre on screen is 60 units "down" the dial's own x axis.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(dial, Pixel({0, 60}), local));
    EXPECT_NEAR(local.x, 60.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(dial, Pixel({0, 90})));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(dial, Pixel({90, 0})));

    dial.transform().SetLocalScale({0, 1, 1});  // squashed flat: nothing to hit
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(dial, Pixel({0, 0}), local));
}

}  // namespace
