// The interface over the 3D view: pictures in their rectangles and colours, text in the
// system fonts where its layout puts it, masks that clip (hard, soft-edged, picture-shaped),
// gradients, fills, nine-slicing, and buttons that show their pressed state.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gl/SpriteTextures.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SoftMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIElement.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

namespace ui = engine::ui;

constexpr Vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// A 256 x 256 reference layout on the 128-pixel screen: one reference unit is half a pixel.
class InterfaceDrawing : public GlTest {
protected:
    // Sets up only the canvas and no camera; tests that want a 3D background call TopCamera
    // themselves.
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped()) return;
        canvas = &ui::CreateElement("Canvas");
        canvas->gameObject().AddComponent<ui::Canvas>();
        auto& scaler = canvas->gameObject().AddComponent<ui::CanvasScaler>();
        scaler.referenceResolution = {256.f, 256.f};
    }

    // An element centred at `position` (reference units from the screen's centre).
    ui::RectTransform& Box(const std::string& name, Vec2 position, Vec2 size, ui::RectTransform* parent = nullptr)
    {
        // Without a parent the element hangs on the canvas. With one, its position counts from the
        // parent's centre, so nested offsets add up.
        auto& rect = ui::CreateElement(name, parent ? parent : canvas);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    ui::Image& Picture(const std::string& name, Vec2 position, Vec2 size, const Vec4& color, ui::RectTransform* parent = nullptr)
    {
        auto& image = Box(name, position, size, parent).gameObject().AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }
    // Pixel of a reference point.
    static Vec2 Px(Vec2 reference) { return Vec2{64.f, 64.f} + reference * 0.5f; }
    // Good only for the 128-pixel screen, since Px has its centre at 64 and half a pixel per unit.
    // Reference (45, 25) gives 86.5 and 76.5, so pixel (86, 76).
    static Rgb AtRef(const Image& frame, Vec2 reference)
    {
        const Vec2 p = Px(reference);
        return At(frame, int(p.x), int(p.y));
    }
    static ui::Sprite SpriteOf(Texture texture)
    {
        ui::Sprite sprite;
        // The size must be read before the next line moves the texture away.
        sprite.size = {float(texture.width()), float(texture.height())};
        sprite.textureId = gl::SpriteTextures::Add(std::make_shared<const Texture>(std::move(texture)));
        return sprite;
    }
    // Pixels darker than mid-grey inside [x0, x1) x [y0, y1).
    static int DarkPixels(const Image& frame, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        // The range is clamped because At gives -1 for each channel outside the picture, and a
        // brightness of -3 would count as dark.
        for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x) n += At(frame, x, y).Brightness() < 384;
        return n;
    }

    ui::RectTransform* canvas = nullptr;
};

TEST_F(InterfaceDrawing, AnImageFillsItsRectangleInItsColourOverTheScene)
{
    TopCamera({0, 0, 1, 1});
    Picture("Panel", {0, 0}, {100, 60}, kRed);
    const Image frame = Frame();
    EXPECT_EQ(AtRef(frame, {0, 0}).r, 255);
    // The panel reaches 50 units sideways and 30 up, so (45, 25) lies 5 units inside both edges.
    EXPECT_EQ(AtRef(frame, {45, 25}).r, 255) << "inside, near the corner";
    EXPECT_EQ(AtRef(frame, {56, 0}).b, 255) << "the 3D background beside it";
    EXPECT_EQ(AtRef(frame, {0, 36}).b, 255) << "and above it";
    EXPECT_EQ(renderer->lastFrame().uiDraws, 1);
}

TEST_F(InterfaceDrawing, FollowsTheScreenWhenTheWindowChangesSize)
{
    Picture("Panel", {64, 64}, {100, 60}, kRed);  // centred at pixel (96, 96) on the 128 screen
    EXPECT_EQ(AtRef(Frame(), {64, 64}).r, 255);
    // Resized after a frame has already been laid out, so the next one has to lay the canvas out
    // again.
    Screen::SetSize(64, 64);
    const Image smaller = Frame();
    ASSERT_EQ(smaller.width, 64);
    // The scale is now 64 / 256 = 0.25, and the panel's centre moves to 32 + 64 * 0.25 = 48. AtRef
    // assumes the 128 screen, so the pixel is given directly.
    EXPECT_EQ(At(smaller, 48, 48).r, 255) << "the same place on a screen half the size";
    // The half height is now 30 * 0.25 = 7.5 pixels, which ends at 55.5. At the old scale it would
    // be 15 pixels and reach 63, so pixel 62 would still be red.
    EXPECT_EQ(At(smaller, 48, 62).r, 0) << "and the same size: 30 reference units above is outside";
}

class BoardPictures : public InterfaceDrawing {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, because the renderer is created from these settings there.
        settings.drawInterface = false;
        InterfaceDrawing::SetUp();
    }
};

TEST_F(BoardPictures, LeaveTheInterfaceOutWhenAskedTo)
{
    TopCamera({0, 0, 1, 1});
    Picture("Panel", {0, 0}, {100, 60}, kRed);
    const Image frame = Frame();
    // The panel covers this point, so blue here means the 3D background was drawn and the panel
    // was not.
    EXPECT_EQ(AtRef(frame, {0, 0}).b, 255);
    EXPECT_EQ(renderer->lastFrame().uiDraws, 0);
}

class Texts : public InterfaceDrawing {
protected:
    // Puts a black label on white paper that fills the screen, so any dark pixel is ink. The paper
    // is created first and lies under the text. At half a pixel per unit, size 48 is 24 pixels.
    ui::Text& Label(const std::string& text, ui::TextAnchor alignment)
    {
        Picture("Paper", {0, 0}, {256, 256}, kWhite);
        auto& label = Box("Label", {0, 0}, {240, 80}).gameObject().AddComponent<ui::Text>();
        label.SetText(text);
        label.fontSize = 48;
        label.alignment = alignment;
        label.SetColor(kBlack);
        return label;
    }
    // Leftmost and rightmost columns with a dark pixel.
    static std::pair<int, int> DarkColumns(const Image& frame)
    {
        // Start values that any dark column replaces. With no ink the result is the frame's width
        // and -1, so left is greater than right.
        int left = frame.width, right = -1;
        for (int x = 0; x < frame.width; ++x)
            if (DarkPixels(frame, x, 0, x + 1, frame.height) > 0) left = std::min(left, x), right = std::max(right, x);
        return {left, right};
    }
};

TEST_F(Texts, GlyphsAreDarkInsideTheLabelAndNowhereElse)
{
    Label("HELLO", ui::TextAnchor::MiddleCenter);
    const Image frame = Frame();
    // The label's rectangle: 240 x 80 reference units, 120 x 40 pixels around the centre.
    const int inside = DarkPixels(frame, 4, 44, 124, 84);
    EXPECT_GT(inside, 150) << "five capitals in ink";
    // The two bands above and below the label span the full width of the screen, so with the count
    // above they find ink that strays up or down.
    EXPECT_EQ(DarkPixels(frame, 0, 0, 128, 44) + DarkPixels(frame, 0, 84, 128, 128), 0) << "no ink above or below";
}

TEST_F(Texts, LettersFirstNeededInALaterFrameInkAsTheFirstOnesDo)
{
    auto& label = Label("II", ui::TextAnchor::MiddleCenter);
    // Ink of the first two letters, kept as the measure for both later frames.
    const int before = DarkPixels(Frame(), 4, 44, 124, 84);
    label.SetText("IIWW");  // new glyphs, written into the atlas already on the GPU
    const Image later = Frame();
    // The two added W's must bring clearly more ink, which fails if their glyphs never reach the
    // GPU.
    EXPECT_GT(DarkPixels(later, 4, 44, 124, 84), before + 40) << "the W's ink";
    label.SetText("II");
    // An exact match: with the old text back, even one changed pixel would show that adding the W
    // disturbed the glyphs already in the atlas.
    EXPECT_EQ(DarkPixels(Frame(), 4, 44, 124, 84), before) << "the first glyphs are untouched";
}

TEST_F(Texts, DrawnWidthMatchesTheMeasuredWidthSoLayoutAgreesWithWhatIsSeen)
{
    auto& label = Label("Wide load", ui::TextAnchor::MiddleCenter);
    const Image frame = Frame();
    const auto [left, right] = DarkColumns(frame);
    // The width is measured in reference units and halved to get pixels.
    const float measured = ui::TextMetrics::LineWidth(label.text(), label.font, 48.f) * 0.5f;  // in pixels
    // Both end columns count, hence the + 1. The measured width includes the blank space beside
    // the outer letters, which carries no ink, so a few pixels of difference are allowed.
    EXPECT_NEAR(float(right - left + 1), measured, 4.f);
    // An equal result would suggest that the rough estimate is still in use in place of the font's
    // own advances.
    EXPECT_NE(ui::TextMetrics::LineWidth("Wide load", "", 48.f), ui::TextMetrics::EstimateWidth("Wide load", 48.f))
        << "the renderer measures with the real font";
}

TEST_F(Texts, AlignmentMovesTheInk)
{
    auto& label = Label("Hi", ui::TextAnchor::MiddleLeft);
    const auto [leftAligned, unusedA] = DarkColumns(Frame());
    // Only the alignment changes between the two frames, so the ink can move for no other reason.
    label.alignment = ui::TextAnchor::MiddleRight;
    const auto [unusedB, rightAligned] = DarkColumns(Frame());
    // The label starts at 64 - 120 * 0.5 = 4; the 4 pixels of slack allow for the blank space
    // before the first letter.
    EXPECT_LE(leftAligned, 8) << "starts at the label's left edge (pixel 4)";
    EXPECT_GE(rightAligned, 119) << "ends at its right edge (pixel 124)";
}

TEST_F(Texts, AnOutlineRingsWhiteLettersSoTheyReadOnWhite)
{
    auto& label = Label("HELLO", ui::TextAnchor::MiddleCenter);
    label.SetColor(kWhite);
    // The control for what follows: with no dark pixel here, any found later must come from the
    // outline.
    EXPECT_EQ(DarkPixels(Frame(), 0, 0, 128, 128), 0) << "white on white: nothing to see";
    auto& outline = label.gameObject().AddComponent<ui::Outline>();
    outline.effectColor = kBlack;
    // In reference units, so 2 pixels on this screen.
    outline.width = 4.f;
    const Image outlined = Frame();
    EXPECT_GT(DarkPixels(outlined, 4, 44, 124, 84), 100);
    // The letters themselves stay white inside their outline: the middle of the H's left stem.
    const auto [left, right] = DarkColumns(outlined);
    int whiteInside = 0;
    // Row 64 runs through the centre of the label, and only the columns between the outermost
    // outline pixels are searched.
    for (int x = left; x <= right; ++x) whiteInside += At(outlined, x, 64).Brightness() > 700;
    EXPECT_GT(whiteInside, 10);
}

TEST_F(Texts, ADropShadowFallsBelowTheLetters)
{
    auto& label = Label("HELLO", ui::TextAnchor::MiddleCenter);
    // White letters on white paper are not dark, so the rows found below belong to the shadow.
    label.SetColor(kWhite);
    auto& shadow = label.gameObject().AddComponent<ui::Shadow>();
    shadow.effectColor = kBlack;
    shadow.effectDistance = {0.f, -16.f};  // 8 pixels down
    const Image frame = Frame();
    int lowest = frame.height, highest = -1;
    // Rows count from the bottom of the screen, so the lowest number is the ink furthest down.
    for (int y = 0; y < frame.height; ++y)
        if (DarkPixels(frame, 0, y, 128, y + 1) > 0) lowest = std::min(lowest, y), highest = std::max(highest, y);
    EXPECT_LT(lowest, 52) << "ink below where the letters stand";
    EXPECT_GT(highest, lowest);
}

TEST_F(InterfaceDrawing, ARectMaskClipsAndItsSoftnessFadesTheEdge)
{
    auto& window = Box("Window", {0, 0}, {100, 100});
    auto& mask = window.gameObject().AddComponent<ui::RectMask>();
    // The content is twice the window's size and centred in it, so it sticks out 50 units on every
    // side and something is there to clip.
    Picture("Content", {0, 0}, {200, 200}, kRed, &window);
    const Image hard = Frame();
    EXPECT_EQ(AtRef(hard, {0, 0}).r, 255);
    // The window's right edge is at pixel 64 + 25 = 89. Reference 48 is pixel 88, the last one
    // inside, and 54 is pixel 91.
    EXPECT_EQ(AtRef(hard, {48, 0}).r, 255) << "just inside";
    EXPECT_EQ(AtRef(hard, {54, 0}).r, 0) << "just outside the window";
    EXPECT_EQ(AtRef(hard, {90, 90}).r, 0);

    // Changed after a frame was drawn, so the mask's new setting has to reach the next one.
    mask.softness = 20.f;  // pixels
    const Image soft = Frame();
    EXPECT_EQ(AtRef(soft, {0, 0}).r, 255) << "far from the edge";
    const int nearEdge = AtRef(soft, {46, 0}).r;  // 2 pixels in from the edge
    // A straight fade over 20 pixels would leave about 2 / 20 of 255, near 25, this close to the
    // edge. The two limits leave room for other curves but rule out both a hard edge and a hidden
    // pixel.
    EXPECT_GT(nearEdge, 5);
    EXPECT_LT(nearEdge, 80) << "faded near the edge";
}

TEST_F(InterfaceDrawing, ASoftMaskPictureShapesOnlyTheGraphicsThatOptIn)
{
    // Mask picture: opaque on its left half, clear on its right.
    auto& window = Box("Window", {0, 40}, {200, 60});
    auto& mask = window.gameObject().AddComponent<ui::SoftMask>();
    // Two pixels of four bytes each: opaque white, then white with an alpha of 0. Only the alpha
    // differs, so the colour cannot be what hides the card.
    mask.maskSprite = SpriteOf(Texture("mask", 2, 1, {255, 255, 255, 255, 255, 255, 255, 0}));
    auto& card = Picture("Card", {0, 0}, {200, 60}, kRed, &window);
    // Opting in is set on the graphic itself; being a child of the mask is not enough, as the
    // badge below shows.
    card.softMaskable = true;
    // The offset counts from the window's centre at 40, so this row lies at 40 - 80 = -40, below
    // the window but still its child.
    auto& other = Box("Other row", {0, -80}, {200, 60}, &window);
    Picture("Badge", {0, 0}, {200, 60}, kBlue, &other);  // not soft-maskable: drawn whole

    const Image frame = Frame();
    EXPECT_EQ(AtRef(frame, {-60, 40}).r, 255) << "under the opaque half";
    EXPECT_EQ(AtRef(frame, {60, 40}).r, 0) << "under the clear half";
    // Same column as the hidden half of the card, so a mask applied to every child would be
    // noticed here.
    EXPECT_EQ(AtRef(frame, {60, -40}).b, 255) << "a graphic that does not opt in";
}

TEST_F(InterfaceDrawing, ATwoColourGradientShadesTopToBottomOrLeftToRight)
{
    auto& panel = Picture("Sky", {0, 0}, {200, 200}, kWhite);
    auto& gradient = panel.gameObject().AddComponent<ui::Gradient>();
    gradient.SetColors(kRed, kBlue);
    const Image vertical = Frame();
    // The panel spans 100 units each way, so 90 is 5 percent in from an end. An even blend gives
    // 0.95 * 255 = 242 and 0.05 * 255 = 13, inside the limits below.
    const Rgb top = AtRef(vertical, {0, 90}), bottom = AtRef(vertical, {0, -90});
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    // The colours stay as set: the first, red at the top before, now starts at the left.
    gradient.direction = ui::Gradient::Direction::Horizontal;
    const Image horizontal = Frame();
    EXPECT_GT(AtRef(horizontal, {-90, 0}).r, 230);
    EXPECT_GT(AtRef(horizontal, {90, 0}).b, 230);
}

// One fill setup with a point that must be painted and one that must not. The meaning of origin
// depends on the method: 0 is left for Horizontal but bottom for Vertical, and the radial cases
// start at the top with 2.
struct FillCase {
    const char* name;
    ui::Image::FillMethod method;
    int origin;
    float amount;
    Vec2 filled, empty;  // reference points inside and outside the fill
};

class Fills : public InterfaceDrawing, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, ShowTheirFillAmountFromTheirOrigin)
{
    const FillCase& c = GetParam();
    auto& bar = Picture("Bar", {0, 0}, {200, 200}, kRed);
    // The fill method, origin and amount set below belong to this image type.
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.SetFillAmount(c.amount);
    const Image frame = Frame();
    EXPECT_EQ(AtRef(frame, c.filled).r, 255) << c.name;
    // The scene has no other graphic, so a red value of 0 means the bar left this point bare.
    EXPECT_EQ(AtRef(frame, c.empty).r, 0) << c.name;
}

// The bar spans -100 to 100. A fill of 0.3 from the bottom covers 60 units and ends at -40, so -80
// is painted and 0 is not. Three quarters clockwise from the top leave only the upper left bare.
// The names go into the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fills,
    ::testing::Values(FillCase{"HalfFromTheLeft", ui::Image::FillMethod::Horizontal, 0, 0.5f, {-50, 0}, {50, 0}},
                      FillCase{"HalfFromTheRight", ui::Image::FillMethod::Horizontal, 1, 0.5f, {50, 0}, {-50, 0}},
                      FillCase{"ThirdFromTheBottom", ui::Image::FillMethod::Vertical, 0, 0.3f, {0, -80}, {0, 0}},
                      // Clockwise from the top: a quarter covers the upper right.
                      FillCase{"QuarterTurnFromTheTop", ui::Image::FillMethod::Radial360, 2, 0.25f, {50, 50}, {-50, 50}},
                      FillCase{"ThreeQuartersFromTheTop", ui::Image::FillMethod::Radial360, 2, 0.75f, {-50, -50}, {-50, 50}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InterfaceDrawing, ASlicedPictureKeepsItsCornersAndStretchesItsMiddle)
{
    // 3 x 3 picture: red corners, blue edges, white middle; one-pixel borders.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // A corner has neither coordinate in the middle: (0, 2) is red, (1, 0) is a blue edge,
            // and (1, 1) is the white middle.
            const bool corner = x != 1 && y != 1, middle = x == 1 && y == 1;
            const Vec4 c = corner ? kRed : middle ? kWhite : kBlue;
            for (int k = 0; k < 4; ++k) px.push_back(ToByte(c[k]));
        }
    Texture nine("nine", 3, 3, std::move(px));
    // Smooth filtering would blend neighbouring colours across the stretched pixels, and the exact
    // values checked below would no longer hold.
    nine.filter = TextureFilter::Point;
    auto& frameImage = Picture("Frame", {0, 0}, {200, 200}, kWhite);
    frameImage.sprite = SpriteOf(std::move(nine));
    // Has to follow the line above, because assigning the sprite replaces its border too.
    frameImage.sprite.border = {1, 1, 1, 1};
    frameImage.type = ui::Image::Type::Sliced;
    // One pixel of border divided by 0.025 makes 40 units, so the corners reach from 100 in to 60.
    frameImage.pixelsPerUnitMultiplier = 0.025f;  // a border of 40 reference units
    const Image frame = Frame();
    EXPECT_EQ(AtRef(frame, {-85, 85}).r, 255) << "upper-left corner";
    EXPECT_EQ(AtRef(frame, {-85, 85}).b, 0);
    EXPECT_EQ(AtRef(frame, {0, 85}).b, 255) << "top edge";
    EXPECT_EQ(AtRef(frame, {0, 85}).r, 0);
    EXPECT_EQ(AtRef(frame, {0, 0}).Brightness(), 765) << "middle";
    // The left border ends at -60, so -50 already belongs to the middle.
    EXPECT_EQ(AtRef(frame, {-50, 0}).Brightness(), 765) << "the middle stretches to within 40 units of the edge";
}

TEST_F(InterfaceDrawing, AButtonDarkensWhilePressed)
{
    auto& face = Picture("Play", {0, 0}, {120, 80}, kWhite);
    face.gameObject().AddComponent<ui::Button>();
    const int normal = AtRef(Frame(), {0, 0}).Brightness();
    // Input is only queued here, and the next Frame acts on it; each state of the button therefore
    // needs a frame of its own.
    Input::QueuePointerDown(Px({0, 0}));
    const int pressed = AtRef(Frame(), {0, 0}).Brightness();
    Input::QueuePointerUp(Px({0, 0}));
    const int released = AtRef(Frame(), {0, 0}).Brightness();
    EXPECT_EQ(normal, 765);
    // White times 0.78 is about 199 in each of the three channels, so 597 together.
    EXPECT_NEAR(pressed, 3 * 199, 6) << "the pressed tint, 0.78";
    // Asks only that the button gets brighter again on release, not that it is back at full white
    // in that same frame.
    EXPECT_GT(released, pressed);
}

}  // namespace
}  // namespace gl_test
