// The system fonts as the interface reads them: found by name and style, with a fallback, and
// drawn as distance fields that keep their holes, from TrueType and OpenType (CFF) files alike.
#include <gtest/gtest.h>

#include "platform/gl/FontLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::gl;

// GoogleTest builds a new fixture for each test, so every test starts with a library that has
// resolved no font and made no glyphs.
class Fonts : public testing_support::EngineTest {
protected:
    FontLibrary fonts;
};

TEST_F(Fonts, AreFoundByFileNameFamilyAndStyle)
{
    Font* titles = fonts.Resolve("LeagueSpartan-Bold");
    // Stops the test here on a null result, because the next line reads through the pointer.
    ASSERT_TRUE(titles) << "fonts-league-spartan is installed by scripts/setup";
    EXPECT_EQ(titles->name(), "LeagueSpartan-Bold");
    EXPECT_EQ(fonts.Resolve("Quicksand", ui::FontStyle::Bold)->name(), "Quicksand-Bold");
    EXPECT_EQ(fonts.Resolve("Quicksand")->name(), "Quicksand-Regular");
    // An empty name picks the medium face in the normal style, while a bold request still gets the
    // real bold face.
    EXPECT_EQ(fonts.Resolve("")->name(), "Quicksand-Medium") << "the body font";
    EXPECT_EQ(fonts.Resolve("", ui::FontStyle::Bold)->name(), "Quicksand-Bold");
}

TEST_F(Fonts, AMissingFontFallsBackToTheBodyFontWithOneLogLine)
{
    EXPECT_EQ(fonts.Resolve("NoSuchFont")->name(), "Quicksand-Medium");
    // Asks a second time on purpose: the miss must be remembered, or the log would hold two lines.
    fonts.Resolve("NoSuchFont");
    EXPECT_EQ(log.Count("NoSuchFont"), 1);
}

TEST_F(Fonts, PreparingATextMakesItsGlyphsInItsOwnFontSoDrawingItMakesNone)
{
    auto& text = ui::CreateElement("Title").gameObject().AddComponent<ui::Text>();
    text.font = "Quicksand";
    text.fontStyle = ui::FontStyle::Bold;
    text.SetText("Olá, Vornique!");
    fonts.Prepare(text);
    GlyphAtlas& bold = fonts.AtlasFor(*fonts.Resolve("Quicksand", ui::FontStyle::Bold));
    // Taking the new glyphs also empties the list, so whatever turns up in a later call was made
    // after this point.
    const std::size_t made = bold.TakeNewGlyphs().size();
    EXPECT_GT(made, 0u);
    for (char32_t c : DecodeUtf8(text.text())) EXPECT_TRUE(bold.Find(c));
    // The lookups above would have added to this list if Prepare had left a letter out.
    EXPECT_TRUE(bold.TakeNewGlyphs().empty()) << "every glyph was there already";
    EXPECT_TRUE(fonts.AtlasFor(*fonts.Resolve("Quicksand")).TakeNewGlyphs().empty()) << "the regular face is not the text's";
}

TEST_F(Fonts, WithNoFontFilesTextHasNoFontAndSaysSoOnce)
{
    FontLibrary empty(std::vector<std::filesystem::path>{"/nonexistent"});
    EXPECT_EQ(empty.Resolve(""), nullptr);
    EXPECT_EQ(empty.Resolve("Quicksand"), nullptr);
    EXPECT_EQ(log.Count("no font could be read"), 1);
}

class Glyphs : public Fonts, public ::testing::WithParamInterface<const char*> {};

TEST_P(Glyphs, AnOKeepsItsHoleAndItsRing)
{
    Font* font = fonts.Resolve(GetParam());
    ASSERT_TRUE(font);
    // One byte for each pixel, row after row. The checks below read values above 128 as inside the
    // letter and lower ones as outside.
    const Font::Glyph o = font->RenderSdf(U'O', 48.f, 6);
    ASSERT_GT(o.width, 12);
    ASSERT_GT(o.height, 12);
    auto at = [&](int x, int y) { return int(o.sdf[static_cast<std::size_t>(y * o.width + x)]); };
    const int cy = o.height / 2;
    EXPECT_LT(at(o.width / 2, cy), 128) << "the middle of an O is outside the letter";
    EXPECT_LT(at(1, cy), 40) << "so is the padding";
    // Somewhere between the padding and the middle the ring is inside.
    int most = 0;
    // Walks the middle row from the left padding to the centre and keeps the highest value, so the
    // test need not know where each font puts its ring.
    for (int x = 1; x < o.width / 2; ++x) most = std::max(most, at(x, cy));
    EXPECT_GT(most, 160) << "the ring itself is inside";
}

TEST_P(Glyphs, ASpaceHasNothingToDrawButStillAdvances)
{
    Font* font = fonts.Resolve(GetParam());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->RenderSdf(U' ', 48.f, 6).width, 0);
    EXPECT_GT(font->Advance(U' ', 48.f), 5.f);
    // Two letters have one gap between them, so kerning counts once beside the two advances.
    EXPECT_NEAR(font->LineWidth("AA", 48.f), 2 * font->Advance(U'A', 48.f) + font->Kerning(U'A', U'A', 48.f), 1e-3f);
}

// Test names may not contain a hyphen, so each is cut there: "Quicksand-Bold" becomes "Quicksand".
INSTANTIATE_TEST_SUITE_P(TrueTypeAndOpenType, Glyphs, ::testing::Values("Quicksand-Bold", "LeagueSpartan-Bold"),
                         [](const auto& test) { return std::string(test.param).substr(0, std::string(test.param).find('-')); });

TEST(Utf8, DecodesLettersBeyondAsciiAndReplacesBrokenBytes)
{
    // One letter each of one, two, three and four bytes.
    EXPECT_EQ(DecodeUtf8("Aé€😀"), (std::vector<char32_t>{U'A', 0xe9, 0x20ac, 0x1f600}));
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              (std::vector<char32_t>{U'a', 0xfffd, U'b'}));
    // The first byte announces three but only two are there; each of the two becomes a replacement
    // character of its own.
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::vector<char32_t>{0xfffd, 0xfffd})) << "cut short";
}

}  // namespace
