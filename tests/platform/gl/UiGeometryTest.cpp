// The triangles of text and pictures with their effects: a shadow beneath, then the outline,
// then the letters; a picture's shadow is its own shape moved and painted flat; confetti
// particles take their picture's part of the texture.
#include <gtest/gtest.h>

#include "platform/gl/FontLibrary.h"
#include "platform/gl/UiGeometry.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
namespace ui = engine::ui;
using engine::gl::UiVertex;

// Puts text, pictures and particles under one canvas and checks the vertices that the gl functions
// make of them. A test sets up its components, has Only pick the item of one kind from a newly
// built draw list, and hands that item to the matching triangle function. The checks go by index,
// six vertices to a quad, so they depend on the order of the layers as much as on their values.
// SetUp must have made the canvas first, because Title and the tests hang their elements under it.
class UiGeometry : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(400, 400);
        canvas = &ui::CreateElement("Canvas");
        canvas->gameObject().AddComponent<ui::Canvas>();  // one unit per pixel
    }
    ui::Text& Title(const std::string& words)
    {
        auto& rect = ui::CreateElement("Title", canvas);
        rect.SetSizeDelta({300, 80});
        auto& text = rect.gameObject().AddComponent<ui::Text>();
        text.SetText(words);
        text.fontSize = 40;
        text.alignment = ui::TextAnchor::MiddleCenter;
        return text;
    }
    // Takes the first item of the kind from a list built at the moment of the call, so an effect
    // added or changed before the call is seen. The item is returned by value because the list
    // itself is gone once the function ends. When nothing matches, the failure is recorded but the
    // test goes on with a default item, as a function with a return value cannot use the fatal
    // macros.
    static ui::DrawItem Only(ui::DrawItem::Kind kind)
    {
        for (const auto& item : ui::BuildDrawList())
            if (item.kind == kind) return item;
        ADD_FAILURE() << "nothing of that kind is drawn";
        return {};
    }

    ui::RectTransform* canvas = nullptr;
    gl::FontLibrary fonts;
};

// The same title is turned into vertices twice, first bare and then with both effects, so the bare
// run serves as the reference for the positions and colours of the styled one.
TEST_F(UiGeometry, OutlinedTextDrawsItsShadowThenItsOutlineThenItsLetters)
{
    ui::Text& title = Title("WIN");
    std::vector<UiVertex> plain;
    ASSERT_NE(gl::TextTriangles(Only(ui::DrawItem::Kind::Text), fonts, plain), nullptr) << "no system font";
    ASSERT_EQ(plain.size(), 3u * 6u) << "three letters, two triangles each";

    const Vec4 outlineColour{0.05f, 0.2f, 0.45f, 1.f}, shadowColour{0.f, 0.f, 0.f, 0.4f};
    auto& outline = title.gameObject().AddComponent<ui::Outline>();
    outline.effectColor = outlineColour;
    outline.width = 3.f;
    auto& shadow = title.gameObject().AddComponent<ui::Shadow>();
    shadow.effectColor = shadowColour;
    shadow.effectDistance = {0.f, -4.f};
    std::vector<UiVertex> styled;
    gl::TextTriangles(Only(ui::DrawItem::Kind::Text), fonts, styled);
    ASSERT_EQ(styled.size(), 3 * plain.size());

    // With 18 vertices for three letters, the shadow takes indices 0 to 17, the outline 18 to 35
    // and the letters 36 to 53. The size check before this keeps the loop inside the list.
    const std::size_t n = plain.size();
    // Bake size 48 and padding 6: a 3-unit outline at size 40 moves the edge 0.15 of the field.
    const float grown = 3.f * 48.f / 40.f / 12.f;
    for (std::size_t i = 0; i < n; ++i) {
        const UiVertex &s = styled[i], &o = styled[n + i], &f = styled[2 * n + i];
        EXPECT_EQ(s.color, shadowColour);
        EXPECT_NEAR(s.position.x, plain[i].position.x, 1e-3f);
        EXPECT_NEAR(s.position.y, plain[i].position.y - 4.f, 1e-3f) << "the shadow sits 4 pixels lower";
        // By the formula for grown, 3 * 48 / 40 is 3.6, and divided by 12 that gives 0.3. Shadow
        // and outline share this value; the letters on top keep 0.
        EXPECT_NEAR(s.edge, grown, 1e-4f) << "the shadow is cast by the outlined letters";
        EXPECT_EQ(o.color, outlineColour);
        EXPECT_EQ(o.position, plain[i].position);
        EXPECT_NEAR(o.edge, grown, 1e-4f);
        EXPECT_EQ(f.position, plain[i].position);
        EXPECT_EQ(f.color, plain[i].color);
        EXPECT_EQ(f.edge, 0.f);
    }

    // An outline wider than the field reaches stops at its limit instead of drawing boxes.
    outline.width = 40.f;
    // Emptied so that index n is again the first outline vertex, now of the wide outline. By the
    // formula above a width of 40 would give 40 * 48 / 40 / 12 = 4, far past the 0.45 allowed
    // here.
    styled.clear();
    gl::TextTriangles(Only(ui::DrawItem::Kind::Text), fonts, styled);
    EXPECT_LE(styled[n].edge, 0.45f);
}

TEST_F(UiGeometry, APictureCastsItsOwnShapeBeneathIt)
{
    auto& rect = ui::CreateElement("Pill", canvas);
    rect.SetSizeDelta({200, 60});
    auto& pill = rect.gameObject().AddComponent<ui::Image>();
    pill.SetColor({0.2f, 0.6f, 0.3f, 1.f});
    auto& shadow = rect.gameObject().AddComponent<ui::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.3f};
    shadow.effectDistance = {2.f, -6.f};
    rect.transform().SetLocalScale(Vec3{0.5f});  // the offset scales with the element

    std::vector<UiVertex> out;
    gl::ImageTriangles(Only(ui::DrawItem::Kind::Image), out);
    ASSERT_EQ(out.size(), 12u);
    // The first six vertices are the shadow and the next six the picture, so i and i + 6 are the
    // same corner. At half scale the distance of 2 and -6 becomes 1 and -3.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(out[i].shapeOnly);
        EXPECT_EQ(out[i].color, (Vec4{0.f, 0.f, 0.f, 0.3f}));
        EXPECT_NEAR(out[i].position.x, out[i + 6].position.x + 1.f, 1e-3f);
        EXPECT_NEAR(out[i].position.y, out[i + 6].position.y - 3.f, 1e-3f);
        EXPECT_FALSE(out[i + 6].shapeOnly);
        EXPECT_EQ(out[i + 6].color, pill.color());
    }
}

TEST_F(UiGeometry, ConfettiParticlesUseTheirPicturesPartOfTheTexture)
{
    auto& rect = ui::CreateElement("Confetti", canvas);
    auto& confetti = rect.gameObject().AddComponent<ParticleSystem>();
    // No steady emission and no speed: the single particle from Emit is the one quad expected
    // below.
    confetti.rateOverTime = 0.f;
    confetti.startSpeed = {0.f, 0.f};
    confetti.sprite.name = "UI/Confetti";
    confetti.sprite.uv = {0.5f, 0.f, 0.25f, 0.5f};
    confetti.Emit(1);
    std::vector<UiVertex> out;
    gl::ParticleTriangles(Only(ui::DrawItem::Kind::Particles), out);
    ASSERT_EQ(out.size(), 6u);
    // The sprite's rectangle is a corner and a size: it starts at 0.5, 0 and spans 0.25 by 0.5, so
    // the opposite corner, at index 2, lies at 0.75, 0.5.
    EXPECT_EQ(out[0].uv, (Vec2{0.5f, 0.f}));
    EXPECT_EQ(out[2].uv, (Vec2{0.75f, 0.5f}));
}

}  // namespace
