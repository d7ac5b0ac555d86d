// Flat white icons on a 100-unit grid; the image that shows one gives it its colour.
#include <cmath>

#include "screens/kit/Art.h"
#include "screens/kit/ArtBook.h"
#include "screens/kit/Look.h"

namespace Screens::Kit {
namespace {

using engine::Vec2;
using engine::ui::VectorPicture;
using Cap = VectorPicture::Cap;

constexpr Color W = Palette::White;
// The 100-unit grid is squeezed into this size, so a 10-unit line comes out 5.6 units wide.
constexpr float kIconUnits = 56.f;  // painted size at the reference

// y grows downwards here, so angles run clockwise on the screen: 0 is right, 90 the bottom, -90
// the top.
Vec2 OnCircle(Vec2 c, float r, float degrees)
{
    const float a = glm::radians(degrees);
    return c + Vec2{std::cos(a), std::sin(a)} * r;
}

// `tip` is the very point of the head, and the base lies `length` behind it. `direction` may have
// any length except zero, which can't be normalized.
void ArrowHead(VectorPicture& p, Vec2 tip, Vec2 direction, float length, float width)
{
    const Vec2 d = glm::normalize(direction), n{-d.y, d.x};
    const Vec2 base = tip - d * length;
    p.Polygon({tip, base + n * width * 0.5f, base - n * width * 0.5f}).Fill(W);
}

void Reset(VectorPicture& p)
{
    const Vec2 c{50, 54};
    // Runs clockwise from the upper right round the bottom to the upper left, leaving a 75-degree
    // gap at the top (235 to 310) for the arrow head.
    p.Arc(c, 30, -50, 235).Stroke(W, 12, Cap::Round);
    // The arrow carries on round the circle, clockwise.
    const float end = 235.f;
    // The derivative of (cos, sin), which points the way the arc is heading: at 235 degrees about
    // (0.82, -0.57), right and up.
    const Vec2 tangent{-std::sin(glm::radians(end)), std::cos(glm::radians(end))};
    // The tip goes 16 units past the arc's end and the head is 26 long, so its base sits 10 units
    // back and hides the line's round cap.
    ArrowHead(p, OnCircle(c, 30, end) + tangent * 16.f, tangent, 26, 34);
}

void Home(VectorPicture& p)
{
    p.Polygon({{50, 10}, {92, 48}, {82, 48}, {82, 88}, {18, 88}, {18, 48}, {8, 48}}).FillAndStroke(W, W, 6);
    // Erase cuts a real hole, so the door shows whatever is behind the icon. It has to follow the
    // fill it cuts into, here and in the other icons.
    p.RoundedRect({41, 60}, {18, 30}, 5).Erase();
}

void Hint(VectorPicture& p)
{
    // Bulb, neck and two bands. The gaps of 4 and 3 units below the neck are what separate the
    // pieces, as they all have one colour.
    p.Circle({50, 40}, 27).Fill(W);
    p.Polygon({{35, 56}, {65, 56}, {61, 70}, {39, 70}}).Fill(W);
    p.RoundedRect({37, 74}, {26, 7}, 3.5f).Fill(W);
    p.RoundedRect({41, 84}, {18, 7}, 3.5f).Fill(W);
    // A glint on the glass.
    p.Arc({50, 40}, 20, 200, 250).ArcNegative({50, 40}, 14, 250, 200).Close().Erase();
}

void Help(VectorPicture& p)
{
    // An open book.
    p.Polygon({{8, 24}, {46, 30}, {46, 86}, {8, 80}}).FillAndStroke(W, W, 5);
    p.Polygon({{54, 30}, {92, 24}, {92, 80}, {54, 86}}).FillAndStroke(W, W, 5);
    // Three lines of writing cut from each page, 4 units thick. They slant towards the spine like
    // the pages' edges, so the right-hand ones mirror the left.
    for (float y : {42.f, 54.f, 66.f}) {
        p.MoveTo({16, y - 5}).LineTo({38, y - 1}).LineTo({38, y + 3}).LineTo({16, y - 1}).Close().Erase();
        p.MoveTo({62, y - 1}).LineTo({84, y - 5}).LineTo({84, y - 1}).LineTo({62, y + 3}).Close().Erase();
    }
}

void Settings(VectorPicture& p)
{
    const Vec2 c{50, 50};
    for (int i = 0; i < 8; ++i) {
        // Save and Restore keep each tooth's turn to itself. Without them the rotations would add
        // up and the centre would be moved again each time.
        p.Save().Translate(c).Rotate(45.f * static_cast<float>(i));
        // A tooth reaches from 44 down to 22 units from the centre. The disc of radius 30 drawn
        // afterwards covers the inner ends, so no gap shows.
        p.RoundedRect({-9, -44}, {18, 22}, 4).Fill(W);
        p.Restore();
    }
    p.Circle(c, 30).Fill(W);
    p.Circle(c, 12).Erase();
}

void Shop(VectorPicture& p)
{
    // The handle's arc ends at x = 50 - 17 = 33 and 50 + 17 = 67, where the two straight pieces
    // take over and run down into the bag, whose top is at 34.
    p.Arc({50, 36}, 17, 180, 360).Stroke(W, 8, Cap::Round);
    p.MoveTo({33, 36}).LineTo({33, 44}).Stroke(W, 8, Cap::Round);
    p.MoveTo({67, 36}).LineTo({67, 44}).Stroke(W, 8, Cap::Round);
    p.RoundedRect({16, 34}, {68, 56}, 10).Fill(W);
    p.Circle({36, 50}, 4.5f).Erase();
    p.Circle({64, 50}, 4.5f).Erase();
}

void Challenge(VectorPicture& p)
{
    // A trophy: cup, handles, stem and base.
    p.MoveTo({26, 12})
        .LineTo({74, 12})
        .CurveTo({74, 46}, {64, 60}, {50, 62})
        .CurveTo({36, 60}, {26, 46}, {26, 12})
        .Close()
        .Fill(W);
    // The left handle sweeps through 180 degrees and the right one through 0, so both bulge away
    // from the cup.
    p.Arc({26, 30}, 13, 90, 270).Stroke(W, 7, Cap::Round);
    p.Arc({74, 30}, 13, -90, 90).Stroke(W, 7, Cap::Round);
    p.Box({44, 60}, {12, 16}).Fill(W);
    p.RoundedRect({28, 74}, {44, 14}, 4).Fill(W);
}

void MoreGames(VectorPicture& p)
{
    // Four squares: 10 + 36 = 46, then a gap of 8 up to 54, ending at 90, so the margins are equal
    // on every side.
    for (float x : {10.f, 54.f})
        for (float y : {10.f, 54.f}) p.RoundedRect({x, y}, {36, 36}, 9).Fill(W);
}

void Sound(VectorPicture& p)
{
    p.Polygon({{12, 38}, {28, 38}, {50, 18}, {50, 82}, {28, 62}, {12, 62}}).FillAndStroke(W, W, 5);
    // Both waves share a centre on the speaker's front edge and open 45 degrees to either side of
    // straight right.
    p.Arc({50, 50}, 18, -45, 45).Stroke(W, 7, Cap::Round);
    p.Arc({50, 50}, 33, -45, 45).Stroke(W, 7, Cap::Round);
}

void Music(VectorPicture& p)
{
    p.Save().Translate({30, 76}).Rotate(-20).Ellipse({0, 0}, {13, 10}).Fill(W);
    p.Restore();
    p.Save().Translate({74, 68}).Rotate(-20).Ellipse({0, 0}, {13, 10}).Fill(W);
    p.Restore();
    // The stems end level with the centres of the tilted note heads. The beam spans exactly from
    // the first stem's left side, 36, to the second's right side, 80 + 7 = 87.
    p.Box({36, 26}, {7, 50}).Fill(W);
    p.Box({80, 18}, {7, 50}).Fill(W);
    p.Polygon({{36, 22}, {87, 10}, {87, 26}, {36, 38}}).Fill(W);
}

void Vibration(VectorPicture& p)
{
    p.RoundedRect({32, 12}, {36, 76}, 8).Fill(W);
    p.RoundedRect({38, 22}, {24, 50}, 3).Erase();
    p.Circle({50, 80}, 3).Erase();
    // The zigzag is mirrored about the middle: side -1 swings between x = 22 and 12, side 1
    // between 78 and 88, clear of the phone at 32 to 68.
    for (float side : {-1.f, 1.f}) {
        const float x = 50 + side * 28, x2 = 50 + side * 38;
        p.MoveTo({x, 30}).LineTo({x2, 38}).LineTo({x, 46}).LineTo({x2, 54}).LineTo({x, 62}).LineTo({x2, 70});
        p.Stroke(W, 5, Cap::Round);
    }
}

void Close(VectorPicture& p)
{
    p.MoveTo({24, 24}).LineTo({76, 76}).Stroke(W, 15, Cap::Round);
    p.MoveTo({76, 24}).LineTo({24, 76}).Stroke(W, 15, Cap::Round);
}

void CoinIcon(VectorPicture& p)
{
    // The order makes the rings: a disc, a smaller hole, then a disc smaller still, which leaves a
    // rim from 34 to 42 and a clear ring from 30 to 34. The star is cut last.
    p.Circle({50, 50}, 42).Fill(W);
    p.Circle({50, 50}, 34).Erase();
    p.Circle({50, 50}, 30).Fill(W);
    std::vector<Vec2> star;
    // Outer and inner corners alternate every 36 degrees, starting straight up. A five-pointed
    // star reaches 19 above its centre but only about 15.4 below, so the centre sits at 52 to look
    // level: it spans 33 to 67.4.
    for (int i = 0; i < 10; ++i)
        star.push_back(OnCircle({50, 52}, i % 2 == 0 ? 19.f : 8.5f, -90.f + 36.f * static_cast<float>(i)));
    p.Polygon(star).Erase();
}

void Video(VectorPicture& p)
{
    p.RoundedRect({8, 20}, {84, 60}, 14).Fill(W);
    p.Polygon({{41, 34}, {41, 66}, {67, 50}}).FillAndStroke(W, W, 4);
    p.Polygon({{41, 34}, {41, 66}, {67, 50}}).Erase();
}

void Lock(VectorPicture& p)
{
    // One unbroken line: the arc begins at (32, 34), where the left leg ends, and leaves off at
    // (68, 34) for the right leg. The legs end at 46, behind the body's top at 44.
    p.MoveTo({32, 46}).LineTo({32, 34}).Arc({50, 34}, 18, 180, 360).LineTo({68, 46}).Stroke(W, 9, Cap::Round);
    p.RoundedRect({20, 44}, {60, 46}, 9).Fill(W);
    p.Circle({50, 62}, 7).Erase();
    p.RoundedRect({46.5f, 62}, {7, 14}, 3).Erase();
}

void Check(VectorPicture& p) { p.MoveTo({18, 52}).LineTo({41, 74}).LineTo({82, 28}).Stroke(W, 15, Cap::Round); }

void Arrow(VectorPicture& p)
{
    // The shaft stops 6 units short of the head's corner, so its round cap, 7 units more, stays
    // within the head's own stroke.
    p.MoveTo({16, 50}).LineTo({72, 50}).Stroke(W, 14, Cap::Round);
    p.MoveTo({50, 24}).LineTo({78, 50}).LineTo({50, 76}).Stroke(W, 14, Cap::Round);
}

void Plus(VectorPicture& p)
{
    p.MoveTo({50, 16}).LineTo({50, 84}).Stroke(W, 16, Cap::Round);
    p.MoveTo({16, 50}).LineTo({84, 50}).Stroke(W, 16, Cap::Round);
}

void StarIcon(VectorPicture& p)
{
    std::vector<Vec2> points;
    // Built like the coin's star, with the centre lowered to 54 for the same reason: the points
    // span 10 to about 89.6.
    for (int i = 0; i < 10; ++i)
        points.push_back(OnCircle({50, 54}, i % 2 == 0 ? 44.f : 19.f, -90.f + 36.f * static_cast<float>(i)));
    p.Polygon(points).FillAndStroke(W, W, 6);
}

void Share(VectorPicture& p)
{
    const Vec2 a{72, 22}, b{28, 50}, c{72, 78};
    p.MoveTo(a).LineTo(b).LineTo(c).Stroke(W, 7);
    // Drawn after the lines, the dots cover their blunt ends and the bend at `b`.
    for (Vec2 dot : {a, b, c}) p.Circle(dot, 13).Fill(W);
}

void Mail(VectorPicture& p)
{
    p.RoundedRect({8, 22}, {84, 58}, 9).Fill(W);
    // A V-shaped band, 8 units high, cut out to mark the flap.
    p.MoveTo({12, 28}).LineTo({50, 55}).LineTo({88, 28}).LineTo({88, 36}).LineTo({50, 63}).LineTo({12, 36}).Close().Erase();
}

void Heart(VectorPicture& p)
{
    // The halves mirror each other about x = 50, so every x on the left has its partner at 100 - x
    // (14 and 86, 6 and 94). Move points in pairs to keep the heart even.
    p.MoveTo({50, 88})
        .CurveTo({14, 62}, {6, 40}, {18, 24})
        .CurveTo({28, 12}, {44, 14}, {50, 28})
        .CurveTo({56, 14}, {72, 12}, {82, 24})
        .CurveTo({94, 40}, {86, 62}, {50, 88})
        .Close()
        .Fill(W);
}

void Skip(VectorPicture& p)
{
    p.Polygon({{10, 24}, {46, 50}, {10, 76}}).FillAndStroke(W, W, 6);
    p.Polygon({{46, 24}, {82, 50}, {46, 76}}).FillAndStroke(W, W, 6);
    // The bar starts at x = 82, exactly at the second triangle's point, so the two read as one
    // shape.
    p.RoundedRect({82, 22}, {10, 56}, 4).Fill(W);
}

void Clock(VectorPicture& p)
{
    // With half its 10-unit stroke the rim reaches 41 from the centre, up to y = 11. The knob on
    // top ends at 12 and so touches it.
    p.Circle({50, 52}, 36).Stroke(W, 10);
    p.MoveTo({50, 52}).LineTo({50, 30}).Stroke(W, 8, Cap::Round);
    p.MoveTo({50, 52}).LineTo({64, 60}).Stroke(W, 8, Cap::Round);
    p.RoundedRect({42, 4}, {16, 8}, 3).Fill(W);
}

// A new icon needs a case here and in IconName. A value without a case draws nothing.
void Draw(Icon icon, VectorPicture& p)
{
    switch (icon) {
    case Icon::Reset: return Reset(p);
    case Icon::Home: return Home(p);
    case Icon::Hint: return Hint(p);
    case Icon::Help: return Help(p);
    case Icon::Settings: return Settings(p);
    case Icon::Shop: return Shop(p);
    case Icon::Challenge: return Challenge(p);
    case Icon::MoreGames: return MoreGames(p);
    case Icon::Sound: return Sound(p);
    case Icon::Music: return Music(p);
    case Icon::Vibration: return Vibration(p);
    case Icon::Close: return Close(p);
    case Icon::Coin: return CoinIcon(p);
    case Icon::Video: return Video(p);
    case Icon::Lock: return Lock(p);
    case Icon::Check: return Check(p);
    case Icon::Arrow: return Arrow(p);
    case Icon::Plus: return Plus(p);
    case Icon::Star: return StarIcon(p);
    case Icon::Share: return Share(p);
    case Icon::Mail: return Mail(p);
    case Icon::Heart: return Heart(p);
    case Icon::Skip: return Skip(p);
    case Icon::Clock: return Clock(p);
    }
}

}  // namespace

// The name becomes part of the painted picture's name, so no two icons may share one.
const char* IconName(Icon icon)
{
    switch (icon) {
    case Icon::Reset: return "Reset";
    case Icon::Home: return "Home";
    case Icon::Hint: return "Hint";
    case Icon::Help: return "Help";
    case Icon::Settings: return "Settings";
    case Icon::Shop: return "Shop";
    case Icon::Challenge: return "Challenge";
    case Icon::MoreGames: return "MoreGames";
    case Icon::Sound: return "Sound";
    case Icon::Music: return "Music";
    case Icon::Vibration: return "Vibration";
    case Icon::Close: return "Close";
    case Icon::Coin: return "Coin";
    case Icon::Video: return "Video";
    case Icon::Lock: return "Lock";
    case Icon::Check: return "Check";
    case Icon::Arrow: return "Arrow";
    case Icon::Plus: return "Plus";
    case Icon::Star: return "Star";
    case Icon::Share: return "Share";
    case Icon::Mail: return "Mail";
    case Icon::Heart: return "Heart";
    case Icon::Skip: return "Skip";
    case Icon::Clock: return "Clock";
    }
    // Reached only by a value that has no case above; all such values would share this one name.
    return "Icon";
}

engine::ui::Sprite Sprites::IconSprite(Icon icon)
{
    // The icon is captured by value, so the painter doesn't depend on this call's parameter still
    // existing.
    return ArtBook::Paint(std::string("Icon/") + IconName(icon), ArtBook::Canvas{{kIconUnits, kIconUnits}, 100.f},
                          [icon](VectorPicture& p) { Draw(icon, p); })
        .sprite;
}

}  // namespace Screens::Kit
