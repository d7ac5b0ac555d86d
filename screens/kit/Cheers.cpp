// The cheering words over a won level's popup: bold yellow letters outlined in navy, with a
// couple of sparkles.
#include <array>

#include "screens/kit/Art.h"
#include "screens/kit/ArtBook.h"
#include "screens/kit/Look.h"

namespace Screens::Kit {
namespace {

using ArtBook::Canvas;
using engine::Vec2;
using engine::ui::VectorPicture;

// Each index is one cheer. Raising kCheerCount without adding a word still compiles, but leaves a
// null pointer in the last slot.
constexpr std::array<const char*, kCheerCount> kCheers = {"AWESOME!", "GREAT!", "WELL DONE!", "BRILLIANT!", "SUPER!"};

// A four-pointed star: the tips lie `size` from the centre and the corners between them at 0.28 of
// it on both axes, which pinches the sides inwards.
void Sparkle(VectorPicture& p, Vec2 at, float size)
{
    p.Polygon({{at.x, at.y - size},
               {at.x + size * 0.28f, at.y - size * 0.28f},
               {at.x + size, at.y},
               {at.x + size * 0.28f, at.y + size * 0.28f},
               {at.x, at.y + size},
               {at.x - size * 0.28f, at.y + size * 0.28f},
               {at.x - size, at.y},
               {at.x - size * 0.28f, at.y - size * 0.28f}})
        .Fill(Palette::White);
}

}  // namespace

engine::ui::Sprite Sprites::Cheer(int variant)
{
    // % keeps the sign in C++, so one pass could give a negative index. With five cheers, -1
    // becomes -1 + 5 = 4, "SUPER!".
    const int v = ((variant % kCheerCount) + kCheerCount) % kCheerCount;
    const char* words = kCheers[static_cast<std::size_t>(v)];
    return ArtBook::Paint(std::string("Cheer") + std::to_string(v), Canvas{{360, 84}, 360},
                          [words](VectorPicture& p) {
                              // A shadow, the outline, the letters, the shine.
                              p.TextPath(words, "League Spartan", 58, {182, 66});
                              p.Fill(Hex(0x0A1A2F, 0.3f));
                              // Stroke before fill: the yellow covers the inner half of the
                              // 12-unit outline, leaving 6 units of navy around letters of full
                              // weight.
                              p.TextPath(words, "League Spartan", 58, {180, 62});
                              p.Stroke(Palette::Navy, 12);
                              p.TextPath(words, "League Spartan", 58, {180, 62});
                              p.Fill(Palette::Yellow);
                              Sparkle(p, {30, 22}, 12);
                              Sparkle(p, {334, 18}, 9);
                          })
        .sprite;
}

}  // namespace Screens::Kit
