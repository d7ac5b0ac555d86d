// The coloured pictures: the coin, the logo's car, the clouds of the loading overlay, the
// pointing hand with its caption, and the cars' emoji faces.
#include <cmath>

#include "screens/kit/Art.h"
#include "screens/kit/ArtBook.h"
#include "screens/kit/Look.h"

namespace Screens::Kit {
namespace {

using ArtBook::Canvas;
using engine::Vec2;
using engine::Vec4;
using engine::ui::VectorPicture;
using Cap = VectorPicture::Cap;

constexpr Color kFaceInk = Hex(0x4E2A14);
constexpr Color kOutline = Palette::Ink;

// The rows of bumps along a cloud bank's edge repeat every kCloudPeriod units, so the picture
// tiles from top to bottom without a seam.
constexpr float kCloudWidth = 420.f, kCloudPeriod = 320.f;

struct Puff {
    float y, x, radius;
};

// A row of puffs of varied sizes down a bank's edge, repeated every period.
void CloudRow(VectorPicture& p, const std::vector<Puff>& puffs, Color colour)
{
    for (float shift : {-kCloudPeriod, 0.f, kCloudPeriod})
        for (const Puff& puff : puffs) p.Circle({puff.x, puff.y + shift}, puff.radius).Fill(colour);
}

// The glove's parts in the order they overlap: the outline is every part stroked, then every
// part filled, so only the outer contour keeps its ink.
void HandParts(VectorPicture& p)
{
    p.RoundedRect({30, 4}, {22, 58}, 11);                              // the pointing finger
    p.RoundedRect({24, 40}, {56, 44}, 16);                             // the fist
    p.Circle({68, 50}, 10).Circle({73, 61}, 10).Circle({70, 72}, 10);  // folded fingers
}

Vec2 Eye(float side) { return {50 + side * 17, 42}; }

// A face of the given kind and variant: the round head, then its features.
void Face(VectorPicture& p, int kind, int variant)
{
    const bool angry = kind == 0 && variant == 0;
    const Color top = angry ? Hex(0xFF8A65) : Hex(0xFFE082);
    const Color bottom = angry ? Hex(0xE53935) : Hex(0xFFB300);
    p.Circle({50, 50}, 44).FillGradient(top, {50, 8}, bottom, {50, 94});
    p.Circle({50, 50}, 44).Stroke(angry ? Hex(0xB71C1C) : Hex(0xE08A00), 4);
    const Color ink = kFaceInk;
    auto smile = [&](float y, float width, float depth, float line) {
        p.MoveTo({50 - width, y}).CurveTo({50 - width / 2, y + depth}, {50 + width / 2, y + depth}, {50 + width, y});
        p.Stroke(ink, line, Cap::Round);
    };
    auto dots = [&](float r) {
        for (float s : {-1.f, 1.f}) p.Ellipse(Eye(s), {r * 0.8f, r}).Fill(ink);
    };
    switch (kind * 3 + variant) {
    case 0:  // angry: brows down to the middle, a tight frown
        for (float s : {-1.f, 1.f}) p.MoveTo({50 + s * 30, 28}).LineTo({50 + s * 8, 36}).Stroke(ink, 6, Cap::Round);
        dots(6);
        smile(74, 16, -10, 6);
        break;
    case 1:  // dizzy: crossed eyes and a small round mouth
        for (float s : {-1.f, 1.f}) {
            const Vec2 e = Eye(s);
            p.MoveTo(e - Vec2{7, 7}).LineTo(e + Vec2{7, 7}).Stroke(ink, 5, Cap::Round);
            p.MoveTo(e + Vec2{-7, 7}).LineTo(e + Vec2{7, -7}).Stroke(ink, 5, Cap::Round);
        }
        p.Ellipse({50, 70}, {8, 9}).Fill(ink);
        break;
    case 2:  // shocked: white eyes, raised brows, an open mouth
        for (float s : {-1.f, 1.f}) {
            p.Circle(Eye(s), 10).FillAndStroke(Palette::White, ink, 3);
            p.Circle(Eye(s), 4.5f).Fill(ink);
            p.Arc(Eye(s) + Vec2{0, -6}, 14, 225, 315).Stroke(ink, 4, Cap::Round);
        }
        p.Ellipse({50, 72}, {11, 13}).Fill(ink);
        p.Ellipse({50, 78}, {7, 5}).Fill(Hex(0xE57373));
        break;
    case 3:  // bored: heavy lids, a flat mouth
        for (float s : {-1.f, 1.f}) {
            p.Arc(Eye(s), 8, 0, 180).Close().Fill(ink);
            p.MoveTo(Eye(s) + Vec2{-11, 0}).LineTo(Eye(s) + Vec2{11, 0}).Stroke(ink, 5, Cap::Round);
        }
        p.MoveTo({36, 70}).LineTo({64, 70}).Stroke(ink, 6, Cap::Round);
        break;
    case 4:  // impatient: eyes rolled up, a sideways mouth, a drop of sweat
        for (float s : {-1.f, 1.f}) {
            p.Circle(Eye(s), 10).FillAndStroke(Palette::White, ink, 3);
            p.Circle(Eye(s) + Vec2{0, -5}, 4.5f).Fill(ink);
        }
        p.MoveTo({38, 72}).LineTo({62, 66}).Stroke(ink, 6, Cap::Round);
        p.MoveTo({80, 14}).CurveTo({88, 26}, {90, 34}, {84, 38}).CurveTo({78, 42}, {72, 36}, {76, 28}).Close();
        p.FillAndStroke(Hex(0x81D4FA), Hex(0x0277BD), 2.5f);
        break;
    case 5:  // sleepy: closed eyes and two drifting zeds
        for (float s : {-1.f, 1.f}) p.Arc(Eye(s) + Vec2{0, -4}, 9, 20, 160).Stroke(ink, 5, Cap::Round);
        p.Ellipse({50, 70}, {6, 5}).Fill(ink);
        for (auto [at, size] : {std::pair{Vec2{72, 10}, 12.f}, {Vec2{86, 26}, 8.f}}) {
            p.MoveTo(at).LineTo(at + Vec2{size, 0}).LineTo(at + Vec2{0, size}).LineTo(at + Vec2{size, size});
            p.Stroke(Hex(0x1565C0), 3.5f, Cap::Round);
        }
        break;
    case 6:  // grinning: happy eyes and a wide open smile
        for (float s : {-1.f, 1.f}) p.Arc(Eye(s) + Vec2{0, 4}, 9, 200, 340).Stroke(ink, 5, Cap::Round);
        p.MoveTo({28, 60}).CurveTo({32, 86}, {68, 86}, {72, 60}).Close().Fill(ink);
        p.MoveTo({32, 61}).LineTo({68, 61}).LineTo({66, 67}).LineTo({34, 67}).Close().Fill(Palette::White);
        break;
    case 7:  // cool: sunglasses and a smirk
        p.RoundedRect({20, 34}, {26, 16}, Vec4{3, 3, 9, 9}).Fill(ink);
        p.RoundedRect({54, 34}, {26, 16}, Vec4{3, 3, 9, 9}).Fill(ink);
        p.MoveTo({44, 38}).LineTo({56, 38}).Stroke(ink, 4);
        p.MoveTo({24, 38}).LineTo({36, 38}).Stroke(Hex(0x90A4AE), 2.5f, Cap::Round);
        p.MoveTo({58, 38}).LineTo({70, 38}).Stroke(Hex(0x90A4AE), 2.5f, Cap::Round);
        p.MoveTo({38, 70}).CurveTo({48, 76}, {58, 74}, {66, 64}).Stroke(ink, 5, Cap::Round);
        break;
    case 8:  // cheeky: a wink and a tongue
        p.Ellipse(Eye(-1), {5, 6.5f}).Fill(ink);
        p.Arc(Eye(1) + Vec2{0, 4}, 8, 200, 340).Stroke(ink, 5, Cap::Round);
        smile(64, 18, 12, 5);
        p.MoveTo({46, 70}).LineTo({60, 70}).CurveTo({60, 84}, {46, 84}, {46, 70}).Close().FillAndStroke(Hex(0xF06292), ink, 2.5f);
        break;
    default: break;
    }
}

}  // namespace

engine::ui::Sprite Sprites::Coin()
{
    return ArtBook::Paint("Coin", Canvas{{64, 64}, 100},
                          [](VectorPicture& p) {
                              p.Circle({50, 54}, 44).Fill(Hex(0xC77700));  // the coin's edge, seen below it
                              p.Circle({50, 48}, 44).Fill(Palette::Gold);
                              p.Circle({50, 48}, 36).Fill(Palette::Yellow);
                              p.Circle({50, 48}, 30).Stroke(Hex(0xF5B400), 4);
                              std::vector<Vec2> star;
                              for (int i = 0; i < 10; ++i) {
                                  const float a = glm::radians(-90.f + 36.f * static_cast<float>(i));
                                  star.push_back(Vec2{50, 50} + Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? 19.f : 8.5f));
                              }
                              p.Polygon(star).FillAndStroke(Hex(0xF5A300), Hex(0xF5A300), 3);
                              p.Arc({50, 48}, 38, 200, 250).Stroke(Hex(0xFFFFFF, 0.7f), 5, Cap::Round);
                          })
        .sprite;
}

engine::ui::Sprite Sprites::LogoCar()
{
    return ArtBook::Paint(
               "LogoCar", Canvas{{300, 150}, 200},
               [](VectorPicture& p) {
                   // The road under it.
                   p.RoundedRect({6, 84}, {188, 14}, 7).Fill(Hex(0x37474F));
                   for (float x = 20; x < 185; x += 34) p.RoundedRect({x, 89}, {18, 4}, 2).Fill(Hex(0xFFFFFF, 0.85f));
                   // Body and cabin in one outline.
                   p.MoveTo({22, 76})
                       .LineTo({22, 56})
                       .CurveTo({22, 48}, {28, 46}, {36, 45})
                       .LineTo({58, 42})
                       .LineTo({76, 22})
                       .CurveTo({80, 18}, {84, 17}, {90, 17})
                       .LineTo({126, 17})
                       .CurveTo({132, 17}, {136, 19}, {140, 24})
                       .LineTo({154, 42})
                       .LineTo({168, 45})
                       .CurveTo({176, 47}, {180, 52}, {180, 60})
                       .LineTo({180, 72})
                       .CurveTo({180, 76}, {178, 78}, {174, 78})
                       .LineTo({28, 78})
                       .CurveTo({24, 78}, {22, 77}, {22, 76})
                       .Close();
                   p.FillAndStroke(Palette::Yellow, Hex(0xE08A00), 3);
                   // Windows.
                   p.MoveTo({70, 42}).LineTo({84, 26}).LineTo({104, 26}).LineTo({104, 42}).Close().Fill(Hex(0x4FC3F7));
                   p.MoveTo({112, 42}).LineTo({112, 26}).LineTo({130, 26}).LineTo({142, 42}).Close().Fill(Hex(0x4FC3F7));
                   p.MoveTo({74, 38}).LineTo({82, 30}).Stroke(Hex(0xFFFFFF, 0.8f), 3, Cap::Round);
                   // A stripe, lights and wheels.
                   p.RoundedRect({30, 56}, {144, 6}, 3).Fill(Palette::White);
                   p.RoundedRect({170, 50}, {10, 7}, 3).Fill(Hex(0xFFF59D));
                   p.RoundedRect({22, 50}, {8, 7}, 3).Fill(Hex(0xE53935));
                   for (float x : {52.f, 150.f}) {
                       p.Circle({x, 78}, 15).Fill(Hex(0x263238));
                       p.Circle({x, 78}, 6).Fill(Hex(0xCFD8DC));
                   }
               })
        .sprite;
}

engine::ui::Sprite Sprites::CloudBank()
{
    return ArtBook::Paint("CloudBank", Canvas{{kCloudWidth, kCloudPeriod}, kCloudWidth},
                          [](VectorPicture& p) {
                              const Color back = Hex(0xE3F2FD), front = Palette::White;
                              // A row further out in the palest blue gives the bank its depth.
                              p.Box({0, -10}, {300, kCloudPeriod + 20}).Fill(back);
                              CloudRow(p, {{40, 334, 58}, {130, 350, 46}, {212, 328, 62}, {292, 346, 40}}, back);
                              p.Box({0, -10}, {270, kCloudPeriod + 20}).Fill(front);
                              CloudRow(p, {{0, 296, 62}, {88, 316, 46}, {166, 290, 70}, {250, 310, 48}}, front);
                          })
        .sprite;
}

engine::TextureRef Pictures::Hand()
{
    return ArtBook::Paint("Hand", Canvas{{128, 128}, 100},
                          [](VectorPicture& p) {
                              // A soft shadow first, then the outline, then the white glove, then its cuff and creases.
                              p.Save().Translate({4, 5});
                              HandParts(p);
                              p.Fill(Hex(0x000000, 0.22f));
                              p.Restore();
                              HandParts(p);
                              p.Stroke(kOutline, 7);
                              HandParts(p);
                              p.Fill(Palette::White);
                              // The thumb folds across the front of the fist.
                              p.RoundedRect({18, 56}, {40, 15}, 7.5f).FillAndStroke(Palette::White, kOutline, 4);
                              p.RoundedRect({30, 82}, {44, 14}, 4).FillAndStroke(Palette::DeepBlue, kOutline, 3);
                              for (float y : {56.f, 67.f})
                                  p.MoveTo({64, y}).LineTo({74, y + 2}).Stroke(Hex(0xB0BEC5), 3, Cap::Round);
                          })
        .texture;
}

engine::TextureRef Pictures::SwipeCaption()
{
    return ArtBook::Paint("SwipeCaption", Canvas{{160, 56}, 160},
                          [](VectorPicture& p) {
                              p.TextPath("SWIPE", "League Spartan", 40, {80, 42});
                              p.Stroke(Palette::Navy, 9);
                              p.TextPath("SWIPE", "League Spartan", 40, {80, 42});
                              p.Fill(Palette::White);
                          })
        .texture;
}

const std::vector<engine::TextureRef>& Pictures::EmojiFaces(int kind)
{
    static std::vector<engine::TextureRef> sets[3];
    const int k = std::clamp(kind, 0, 2);
    auto& set = sets[k];
    if (set.empty())
        for (int variant = 0; variant < 3; ++variant)
            set.push_back(ArtBook::Paint("Emoji" + std::to_string(k) + "_" + std::to_string(variant), Canvas{{64, 64}, 100},
                                         [k, variant](VectorPicture& p) { Face(p, k, variant); })
                              .texture);
    return set;
}

}  // namespace Screens::Kit
