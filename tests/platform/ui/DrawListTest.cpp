// What the renderer is handed: drawing order, final colours, corners on screen, text layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Outline.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

// The cases build small canvas scenes and check what BuildDrawList hands over: the order of items,
// their final colours and effects, and their corners in pixels. Text layout and the visible part
// of images are asked of the components directly. The scene is laid out in reference units, two to
// a screen pixel, with the screen centre at pixel (270, 480). Changes to components show up in the
// next list built, without a frame in between.
class DrawListTest : public UITest {
protected:
    void TearDown() override
    {
        // Installed metrics outlive the test that set them, so the estimate is put back for
        // whichever test comes next.
        TextMetrics::UseEstimate();
        UITest::TearDown();
    }
    static std::vector<std::string> Names(const std::vector<DrawItem>& items)
    {
        std::vector<std::string> out;
        // An item carries either a graphic or a particle system; graphic is null for particles.
        for (const auto& i : items) out.push_back(i.graphic ? i.graphic->gameObject().name() : i.particles->gameObject().name());
        return out;
    }
};

TEST_F(DrawListTest, BackToFrontAcrossCanvasesAndSiblings)
{
    RectTransform& overlayRoot = CreateElement("Overlay");
    // This canvas is created first but drawn after the main one, because sortingOrder decides
    // between canvases and sibling order only within one.
    overlayRoot.gameObject().AddComponent<Canvas>().sortingOrder = 5;
    Picture("Cloud", {0, 0}, {100, 100}, &overlayRoot);
    Image& background = Picture("Background", {0, 0}, {1080, 1920});
    Picture("Card", {0, 0}, {200, 200}, &background.rectTransform());
    Picture("Badge", {0, 0}, {50, 50}, &background.rectTransform());
    auto& nested = Box("Toast", {0, 0}, {10, 10}).gameObject().AddComponent<Canvas>();
    // The nested canvas takes part in sorting with its own order of 9 because of this flag, which
    // lifts it above the overlay's 5.
    nested.overrideSorting = true;
    nested.sortingOrder = 9;
    Picture("ToastFace", {0, 0}, {300, 80}, &nested.rectTransform());
    Picture("Hidden", {0, 0}, {50, 50}).gameObject().SetActive(false);
    Picture("Faded", {0, 0}, {50, 50}).SetAlpha(0.f);

    // The inactive picture and the one with zero alpha are left out altogether. A parent comes
    // before its children, so Background precedes Card and Badge.
    EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"Background", "Card", "Badge", "Cloud", "ToastFace"}));
}

TEST_F(DrawListTest, ColoursCombineTintGroupAlphaAndGradient)
{
    Image& card = Picture("Card", {0, 0}, {200, 100});
    card.SetColor({1.f, 0.5f, 0.5f, 1.f});
    card.SetTint({0.5f, 1.f, 1.f, 1.f});
    auto& group = Box("Group", {0, 0}, {10, 10}).gameObject().AddComponent<CanvasGroup>();
    card.transform().SetParent(&group.transform(), false);
    group.SetAlpha(0.5f);
    auto& gradient = card.gameObject().AddComponent<Gradient>();
    gradient.SetColors({1, 1, 1, 1}, {0, 0, 1, 1});  // white top, blue bottom

    const auto items = BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = items[0];
    // Colour times tint gives 0.5 in each channel with alpha 1; the group then halves alpha only.
    EXPECT_EQ(item.color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // The gradient multiplies the item's colour: blue (0, 0, 1, 1) times 0.5 throughout is (0, 0,
    // 0.5, 0.5). Corners run from lower-left over upper-left and upper-right to lower-right.
    EXPECT_EQ(item.cornerColors[0], (Color{0.f, 0.f, 0.5f, 0.5f}));  // lower-left: bottom colour
    EXPECT_EQ(item.cornerColors[1], item.color);                     // upper-left: top colour
    gradient.direction = Gradient::Direction::Horizontal;
    EXPECT_EQ(BuildDrawList()[0].cornerColors[3], (Color{0.f, 0.f, 0.5f, 0.5f}));  // right side
}

TEST_F(DrawListTest, ShadowsAndOutlinesTravelWithTheirGraphicAndFadeWithIt)
{
    auto& title = Box("Title", {0, 0}, {400, 80}).gameObject().AddComponent<Text>();
    title.SetText("LEVEL 12");
    title.SetColor({1.f, 1.f, 1.f, 0.5f});  // half way through a fade
    auto& outline = title.gameObject().AddComponent<Outline>();
    outline.effectColor = {0.f, 0.f, 0.5f, 1.f};
    outline.width = 3.f;
    title.gameObject().AddComponent<Shadow>().effectDistance = {0.f, -4.f};
    Image& pill = Picture("Pill", {0, -200}, {200, 60});
    pill.gameObject().AddComponent<Outline>().width = 3.f;
    Picture("Plain", {0, 200}, {200, 60});

    const auto items = BuildDrawList();
    // Three graphics give three items: shadows and outlines are fields of their graphic's item,
    // not entries of their own.
    ASSERT_EQ(items.size(), 3u);
    const DrawItem& text = items[0];
    EXPECT_EQ(text.outlineWidth, 3.f);
    EXPECT_EQ(text.outlineColor, (Color{0.f, 0.f, 0.5f, 0.5f})) << "the outline fades with its letters";
    EXPECT_EQ(text.shadowOffset, (Vec2{0.f, -4.f}));
    // The shadow's own alpha of 0.5 is multiplied by the text's 0.5.
    EXPECT_EQ(text.shadowColor.a, 0.25f);
    EXPECT_EQ(items[1].outlineColor.a, 0.f) << "a picture has no letters to outline";
    // Zero alpha is how an item says that it has no such effect.
    EXPECT_EQ(items[2].shadowColor.a, 0.f);
    EXPECT_EQ(items[2].outlineColor.a, 0.f);

    outline.SetEnabled(false);
    EXPECT_EQ(BuildDrawList()[0].outlineColor.a, 0.f);
}

TEST_F(DrawListTest, CornersFollowRotationAndScale)
{
    Image& arrow = Picture("Arrow", {0, 0}, {200, 100});
    arrow.transform().SetLocalEulerAngles({0, 0, 90});
    // Scale applies along the picture's own x axis, before the turn. The lower-left corner (-200,
    // -50) becomes (50, -200) after 90 degrees, then (25, -100) in pixels, and from the centre
    // (270, 480) that is (295, 380).
    arrow.transform().SetLocalScale({2, 1, 1});
    const DrawItem item = BuildDrawList().at(0);
    // 400 x 100 units turned upright: 50 x 200 pixels around the screen centre.
    EXPECT_NEAR(item.corners[0].x, 295.f, 1e-3f);  // lower-left corner now at the lower right
    EXPECT_NEAR(item.corners[0].y, 380.f, 1e-3f);
    EXPECT_NEAR(item.corners[2].x, 245.f, 1e-3f);
    EXPECT_NEAR(item.corners[2].y, 580.f, 1e-3f);
    // Half a pixel per unit times the stretch of 2.
    EXPECT_NEAR(item.pixelScale, 1.f, 1e-4f);
}

TEST_F(DrawListTest, TextLinesWrapAlignAndUseTheInstalledMetrics)
{
    // Every character 10 units wide at any size: easy to reason about.
    TextMetrics::Install({[](std::string_view s, const std::string&, float) { return 10.f * static_cast<float>(s.size()); },
                          [](const std::string&, float size) { return size; }});
    Text& label = Box("Title", {0, 0}, {90, 100}).gameObject().AddComponent<Text>();
    label.fontSize = 20;
    label.alignment = TextAnchor::MiddleCenter;
    // The 90-unit box holds nine characters. "LEVEL 1" takes 70 units, and adding " IS" would make
    // 100, so the line breaks there.
    label.SetText("LEVEL 1 IS HERE");

    Text::Layout layout = label.ComputeLayout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "LEVEL 1");
    EXPECT_EQ(layout.lines[1].text, "IS HERE");
    // Two 20-unit lines centred in a 90 x 100 box around the pivot.
    EXPECT_FLOAT_EQ(layout.lines[0].origin.x, -35.f);
    // An origin is the left end of a line's top edge. The two lines are 40 units high together, so
    // centred they start at 20 and 0.
    EXPECT_FLOAT_EQ(layout.lines[0].origin.y, 20.f);
    EXPECT_FLOAT_EQ(layout.lines[1].origin.y, 0.f);

    label.alignment = TextAnchor::LowerRight;
    layout = label.ComputeLayout();
    // The right edge is at 45 and the line is 70 wide; below, the last line's top is one line
    // height above the bottom edge at -50.
    EXPECT_FLOAT_EQ(layout.lines[1].origin.x, 45.f - 70.f);
    EXPECT_FLOAT_EQ(layout.lines[1].origin.y, -50.f + 20.f);

    // Lines that do not fit the box are dropped unless it overflows vertically.
    label.SetText("A\nB\nC\nD\nE\nF");
    // Five 20-unit lines fill the height of 100, so the sixth is dropped.
    EXPECT_EQ(label.ComputeLayout().lines.size(), 5u);
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_EQ(label.ComputeLayout().lines.size(), 6u);

    // Best fit shrinks the size until a long word fits the width.
    label.SetText("COMPLETE");
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = 60;
    label.resizeTextMinSize = 10;
    EXPECT_EQ(label.ComputeLayout().lines.size(), 1u);
    // Widths now grow with the font size; with the fixed 10 units per character, no size would
    // have changed the fit.
    TextMetrics::Install(
        {[](std::string_view s, const std::string&, float size) { return 0.5f * size * static_cast<float>(s.size()); }, {}});
    // At 22 the word is 88 units wide, at 23 it would be 92.
    EXPECT_FLOAT_EQ(label.ResolvedFontSize(), 22.f);  // the largest whole size at which 8 x size / 2 <= 90

    // Empty labels are not drawn.
    label.SetText("");
    EXPECT_TRUE(BuildDrawList().empty());
}

TEST_F(DrawListTest, ImagesReportTheVisiblePartOfTheirSprite)
{
    Image& icon = Picture("Icon", {0, 0}, {300, 100});
    icon.sprite = {"UI/Coin", 0, {64, 64}, Vec4{0.f}, Rect{0.5f, 0.f, 0.5f, 0.5f}, 100.f};
    icon.preserveAspect = true;
    // A square picture in a wide box: 100 x 100, centred.
    ExpectRectNear(icon.DrawRect(), Rect{-50, -50, 100, 100});

    // A progress bar filled to 30 % from the right shows the right 30 % of the picture.
    icon.preserveAspect = false;
    // With preserveAspect off the fill is measured over the full 300-unit box, from -150 to 150.
    icon.type = Image::Type::Filled;
    icon.fillOrigin = 1;
    icon.SetFillAmount(0.3f);
    // 30 % of 300 is 90 units, so the visible part starts at 150 - 90 = 60.
    ExpectRectNear(icon.VisibleRect(), Rect{60, -50, 90, 100});
    // The sprite covers u from 0.5 to 1, so its right 30 % is 0.15 wide and starts at 0.5 + 0.7 x
    // 0.5 = 0.85.
    ExpectRectNear(icon.VisibleUv(), Rect{0.85f, 0.f, 0.15f, 0.5f}, 1e-6f);
    icon.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(icon.fillAmount(), 1.f);

    // Native size: a 64-pixel sprite at 50 pixels per unit is 128 units.
    icon.sprite.pixelsPerUnit = 50.f;
    // pixelsPerUnit is read during this call, so it has to be set beforehand.
    icon.SetNativeSize();
    EXPECT_NEAR(icon.rectTransform().size().x, 128.f, 1e-4f);
    EXPECT_NEAR(icon.rectTransform().size().y, 128.f, 1e-4f);
}

TEST_F(DrawListTest, ParticlesUnderACanvasAreListedInPlace)
{
    Picture("Back", {0, 0}, {100, 100});
    auto& effect = Box("Celebration", {0, 300}, {10, 10}).gameObject().AddComponent<ParticleSystem>();
    effect.playOnAwake = false;
    Picture("Front", {0, 0}, {100, 100});
    const auto items = BuildDrawList();
    // Particles take their place by sibling order like pictures do, which lets an effect sit
    // between two of them. No frame runs here, so the entry does not wait for the effect to be
    // simulated.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Back", "Celebration", "Front"}));
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Particles);
    // 300 units up is 150 pixels above the centre at 480. The corner holds the object's position;
    // the lower edge of its 10-unit box would be at 627.5.
    EXPECT_NEAR(items[1].corners[0].y, 630.f, 1e-3f);
}

}  // namespace
