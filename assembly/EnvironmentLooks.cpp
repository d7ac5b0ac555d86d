/*
 * Holds the look of the eleven environments: a table of colours, light, ground and weather
 * settings, each entry ending in a function that fills the scenery around the board. LookOf picks
 * the entry for a scene number, and its function can then be given a SceneryParts to dress. Each
 * of these functions wraps the parts' mesh builders in Placers, which add props at fixed spots, in
 * rows or at random with a minimum spacing. The random choices come from fixed seeds, so a scene
 * is dressed the same way each time. Calls on one Placer depend on their order, because earlier
 * props limit where later ones may go and each random pass advances the same dice.
 */
#include "assembly/EnvironmentLooks.h"

#include <algorithm>
#include <vector>

#include "level/ArtKit.h"

namespace GamePlay {

using Art::GroundKind;
using Art::Hex;
using Art::Rgb;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Places props in one part's frame, keeping them apart.
class Placer {
public:
    // Keeps a reference to the part's builder, so the part must outlive the Placer. Positions are
    // remembered per Placer, which means that props in two different parts are not spaced against
    // each other.
    Placer(engine::MeshBuilder& part, std::uint64_t seed) : part_(part), dice_(seed) {}

    Art::Dice& dice() { return dice_; }

    void Put(const Mesh& mesh, const Vec2& at, float yaw = 0.f, float scale = 1.f)
    {
        // The second coordinate of a position is Z in the part's frame; props are set at height 0.
        part_.Add(mesh, Art::At({at.x, 0.f, at.y}, Art::Yaw(yaw), Vec3{scale}));
        // Only the centre is remembered, not the prop's size, and Put itself checks nothing. A
        // prop placed by hand can therefore land close to an earlier one, while later Scatter
        // calls will keep their distance from it.
        taken_.push_back(at);
    }
    // Up to `count` props made by make(seed) in the rectangle from lo to hi, each `spacing` or
    // more from every prop already placed; turned and sized at random within the given spread.
    template <class Make>
    void Scatter(int count, const Vec2& lo, const Vec2& hi, float spacing, Make make, float smallest = 0.85f,
                 float largest = 1.15f, bool turn = true)
    {
        // The limit of 30 tries per prop ends the loop when the rectangle is too crowded, so fewer
        // than `count` props may appear. For 5 props that is 150 tries in all, shared between
        // them.
        for (int placed = 0, tries = 0; placed < count && tries < count * 30; ++tries) {
            const Vec2 at{dice_.Range(lo.x, hi.x), dice_.Range(lo.y, hi.y)};
            // Distance is measured between centres, whatever the props' scale, and against
            // everything in this part, including props from Put, Row and earlier Scatter calls
            // with another spacing. A spot exactly `spacing` away is accepted.
            if (std::any_of(taken_.begin(), taken_.end(), [&](const Vec2& p) { return glm::distance(p, at) < spacing; }))
                continue;
            // The maker gets its own seed from the dice, so props of one kind differ in shape
            // while staying repeatable.
            Put(make(static_cast<std::uint64_t>(dice_.Pick(1 << 20))), at, turn ? dice_.Range(0.f, 360.f) : 0.f,
                dice_.Range(smallest, largest));
            ++placed;
        }
    }
    // A row of props from a to b, `count` of them.
    template <class Make>
    void Row(int count, const Vec2& a, const Vec2& b, Make make, float yaw = 0.f)
    {
        for (int i = 0; i < count; ++i) {
            // The ends are included: five props stand at 0, 0.25, 0.5, 0.75 and 1 of the way from
            // a to b. A single prop goes in the middle, which also avoids dividing by zero.
            const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
            // The seed depends only on the index (13, 7932, 15851 and so on), so a row takes
            // nothing from the dice and leaves later random placement unchanged except through the
            // spots it occupies.
            Put(make(static_cast<std::uint64_t>(i * 7919 + 13)), glm::mix(a, b, t), yaw);
        }
    }

private:
    engine::MeshBuilder& part_;
    Art::Dice dice_;
    std::vector<Vec2> taken_;
};

// The regions of each part's frame that show on screen on every shipped board, and stay clear
// of the ring road, the exit road and the barrier.
const Vec2 kUpperNearLo{-95, -100}, kUpperNearHi{95, -45};  // just above the ring
// Each Lo and Hi pair gives opposite corners as X and Z. The near region ends at Z -45 and this
// one starts at -40, and the far one begins at 150, so the three upper bands do not overlap,
// though spacing still applies across their borders.
const Vec2 kUpperMidLo{-150, -40}, kUpperMidHi{150, 120};
const Vec2 kUpperFarLo{-260, 150}, kUpperFarHi{260, 380};  // the skyline: big things, seen from afar
const Vec2 kLeftLo{-200, -60}, kLeftHi{20, 250};
const Vec2 kRightLo{-30, 70}, kRightHi{200, 400};
const Vec2 kLowerLo{-8, 72}, kLowerHi{80, 112};  // below the ring, right of the exit road
const Vec2 kRoadRightLo{5, -50}, kRoadRightHi{26, 22};
const Vec2 kRoadLeftLo{-28, -50}, kRoadLeftHi{-5, 22};

// The six Placers use seeds 11 to 16, and the next scene starts at 21, so each scene and each part
// has dice of its own. Changing a seed rearranges everything scattered in that part.
void DressCity(SceneryParts& p)
{
    const Vec4 towers[] = {Hex(0xB8C4D6), Hex(0xD9CBB8), Hex(0x9FB3C8), Hex(0xE6E1D6), Hex(0x8A9BB0), Hex(0xC7B299)};
    Placer up(p.upper, 11), left(p.left, 12), right(p.right, 13), low(p.lower, 14), rr(p.lowerRight, 15), rl(p.lowerLeft, 16);
    auto tower = [&](std::uint64_t s) {
        // Size and wall colour come from dice started with the tower's own seed, so they do not
        // disturb the Placer's dice. The number given to Pick has to match the length of the
        // colour table.
        Art::Dice d(s);
        return Art::Tower(s, {d.Range(26.f, 40.f), d.Range(70.f, 170.f), d.Range(26.f, 38.f)}, towers[d.Pick(6)]);
    };
    // Four trees at X -80, -26.7, 26.7 and 80. They and the billboard go in first, so that the
    // shops are kept away from them: a shop at (0, -30) would be only 25 from the billboard at (0,
    // -55), under the spacing of 34, and is refused.
    up.Row(4, {-80, -75}, {80, -75}, [](std::uint64_t s) { return Art::RoundTree(s, 14.f); });
    up.Put(Art::Billboard(Hex(0x43A047)), {0, -55}, 180.f, 0.9f);
    up.Scatter(
        5, {-110, -30}, {110, 60}, 34.f,
        [&](std::uint64_t s) {
            Art::Dice d(s);
            return Art::Shop(s, towers[d.Pick(6)], d.Unit() < 0.5f ? Hex(0xE53935) : Hex(0x1E88E5));
        },
        1.f, 1.f, false);
    // Buildings are scattered with turning off, so they all keep the same facing instead of
    // standing at random angles.
    up.Scatter(16, kUpperFarLo, kUpperFarHi, 46.f, tower, 1.f, 1.3f, false);
    // Smaller towers fill the band between the shops and the skyline. At 0.6 to 0.8 of a height of
    // 70 to 170 they come to between 42 and 136, while the skyline's reach 221.
    up.Scatter(6, {-150, 60}, {150, 130}, 44.f, tower, 0.6f, 0.8f, false);
    left.Scatter(9, kLeftLo, kLeftHi, 46.f, tower, 1.f, 1.3f, false);
    right.Scatter(9, kRightLo, kRightHi, 46.f, tower, 1.f, 1.3f, false);
    low.Put(Art::Bench(), {15, 95}, 0.f);
    low.Put(Art::Bench(), {55, 95}, 0.f);
    low.Scatter(3, kLowerLo, kLowerHi, 16.f, [](std::uint64_t s) { return Art::Bush(s, 5.f); });
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 14.f, [](std::uint64_t s) { return Art::Bush(s, 5.f); });
    rl.Scatter(2, kRoadLeftLo, kRoadLeftHi, 14.f, [](std::uint64_t s) { return Art::Bush(s, 5.f); });
}

// Scatters cacti, rocks, dunes and mesas, giving each kind its own spacing; the counts are upper
// limits, above all for the mesas, which need 110 between centres in the upper part.
void DressDesert(SceneryParts& p)
{
    const Vec4 sand = Hex(0xE9B872);
    Placer up(p.upper, 21), left(p.left, 22), right(p.right, 23), low(p.lower, 24), rr(p.lowerRight, 25), rl(p.lowerLeft, 26);
    auto cactus = [](std::uint64_t s) { return Art::Cactus(s, 13.f); };
    auto rock = [](std::uint64_t s) { return Art::Rock(s, 6.f, Hex(0xC27A4E)); };
    auto mesa = [](std::uint64_t s) { return Art::Mesa(s, 70.f); };
    up.Scatter(4, kUpperNearLo, kUpperNearHi, 26.f, cactus);
    up.Scatter(4, kUpperNearLo, kUpperNearHi, 20.f, rock);
    up.Scatter(6, kUpperMidLo, kUpperMidHi, 40.f, [&](std::uint64_t s) {
        Art::Dice d(s);
        // Each dune draws its own length, width and height, and the sand is shaded slightly so
        // that it stands out from ground of the same colour.
        return Art::Dune(d.Range(40.f, 70.f), d.Range(22.f, 36.f), d.Range(6.f, 11.f), Art::Shade(sand, 1.04f));
    });
    up.Scatter(6, kUpperMidLo, kUpperMidHi, 30.f, cactus);
    up.Scatter(6, kUpperFarLo, kUpperFarHi, 110.f, mesa, 1.f, 1.6f);
    // The mesas go before the cacti on both sides because they need 90 of clearance from
    // everything already there. With eight cacti placed first, few spots would be left for them.
    left.Scatter(4, kLeftLo, kLeftHi, 90.f, mesa, 0.8f, 1.3f);
    left.Scatter(8, kLeftLo, kLeftHi, 30.f, cactus);
    right.Scatter(4, kRightLo, kRightHi, 90.f, mesa, 0.8f, 1.3f);
    right.Scatter(8, kRightLo, kRightHi, 30.f, cactus);
    low.Scatter(2, kLowerLo, kLowerHi, 22.f, cactus, 0.5f, 0.6f);
    low.Scatter(3, kLowerLo, kLowerHi, 16.f, rock, 0.6f, 0.8f);
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 16.f, rock, 0.6f, 0.8f);
}

// Lays the sea and a paler strip at its edge first, then adds boats, parasols and palms. Water
// goes through Put like any prop, so only its centre counts for spacing.
void DressBeach(SceneryParts& p)
{
    const Vec4 sea = Hex(0x3FB7E6);
    Placer up(p.upper, 31), left(p.left, 32), right(p.right, 33), low(p.lower, 34), rr(p.lowerRight, 35), rl(p.lowerLeft, 36);
    auto palm = [](std::uint64_t s) { return Art::PalmTree(s, 24.f); };
    // The sea beyond a strip of beach, with boats on it.
    up.Put(Art::Water({1400.f, 900.f}, sea), {0, 520}, 0.f);
    up.Put(Art::Water({1400.f, 14.f}, Art::Mix(sea, Vec4{1.f}, 0.5f)), {0, 69}, 0.f);
    // The sea's centre at Z 520 is at least 190 from any boat and so refuses none. The pale
    // strip's centre at (0, 69) does: a boat at (0, 120) would be 51 away, under 70, so boats keep
    // clear of the middle of the near edge.
    up.Scatter(
        5, {-240, 120}, {240, 330}, 70.f, [](std::uint64_t s) { return Art::Sailboat(s); }, 1.6f, 2.2f);
    up.Scatter(5, kUpperNearLo, {95, -10}, 26.f, [](std::uint64_t s) { return Art::Parasol(s); });
    // Row makes no spacing check, but the parasols stop at Z -10 and these palms stand at 30, so
    // the two are at least 40 apart.
    up.Row(5, {-100, 30}, {100, 30}, palm);
    up.Put(Art::LifeguardTower(), {60, -20}, 180.f);
    left.Scatter(6, {-260, -60}, {25, 60}, 30.f, palm);
    right.Scatter(6, {-40, 70}, {260, 160}, 30.f, palm);
    low.Scatter(
        2, kLowerLo, kLowerHi, 30.f, [](std::uint64_t s) { return Art::Parasol(s); }, 0.6f, 0.7f);
    low.Put(Art::Bush(5, 4.f, Hex(0x4CAF50)), {70, 100});
}

// Dresses the snow scene with firs in several sizes, cabins, snowmen and mountains; the larger
// things in the upper part go in ahead of the firs that would crowd them out.
void DressSnow(SceneryParts& p)
{
    Placer up(p.upper, 41), left(p.left, 42), right(p.right, 43), low(p.lower, 44), rr(p.lowerRight, 45), rl(p.lowerLeft, 46);
    auto fir = [](std::uint64_t s) { return Art::PineTree(s, 22.f, true); };
    auto mountain = [](std::uint64_t s) { return Art::Mountain(s, 170.f, Hex(0x7E8FA8), true); };
    up.Scatter(5, kUpperNearLo, kUpperNearHi, 20.f, fir, 0.6f, 0.8f);
    up.Put(Art::Snowman(), {-30, -70}, 200.f);
    // Cabins come before this region's firs because they need 50 between centres and the firs only
    // 22.
    up.Scatter(
        3, kUpperMidLo, kUpperMidHi, 50.f, [](std::uint64_t s) { return Art::Cabin(s, true); }, 1.f, 1.2f);
    up.Scatter(12, kUpperMidLo, kUpperMidHi, 22.f, fir);
    // The mountains have to precede the row of firs nearest them. The firs placed so far end at Z
    // 120, exactly 130 short of the mountains' region, so none can refuse a mountain; the next
    // ones reach Z 240 and would block much of it.
    up.Scatter(5, {-260, 250}, {260, 380}, 130.f, mountain, 0.8f, 1.3f);
    up.Scatter(10, {-200, 130}, {200, 240}, 30.f, fir, 1.3f, 1.7f);
    left.Scatter(14, kLeftLo, kLeftHi, 26.f, fir);
    right.Scatter(14, kRightLo, kRightHi, 26.f, fir);
    low.Put(Art::Snowman(), {30, 96}, 190.f, 0.6f);
    // The mound has a fixed shape, so its seed is ignored, but Scatter still draws one and the
    // dice advance as for any other prop.
    low.Scatter(4, kLowerLo, kLowerHi, 18.f, [](std::uint64_t) { return Art::SnowMound(5.f); });
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 14.f, fir, 0.4f, 0.5f);
}

// Sets icebergs in and around a sea, with penguins in tight groups on the near ground. The small
// spacing of 9 or 10 makes them read as a colony.
void DressAntarctica(SceneryParts& p)
{
    const Vec4 sea = Hex(0x2C7FB8);
    Placer up(p.upper, 51), left(p.left, 52), right(p.right, 53), low(p.lower, 54), rr(p.lowerRight, 55), rl(p.lowerLeft, 56);
    auto penguin = [](std::uint64_t s) { return Art::Penguin(s); };
    auto berg = [](std::uint64_t s) { return Art::Iceberg(s, 30.f); };
    up.Put(Art::Water({1400.f, 900.f}, sea), {0, 560}, 0.f);
    // The scale multiplies the size given to the maker, so these icebergs of 30 come out at 36 to
    // 72, against 21 to 42 at the sides.
    up.Scatter(8, {-260, 140}, {260, 380}, 70.f, berg, 1.2f, 2.4f);
    up.Scatter(10, kUpperNearLo, kUpperNearHi, 9.f, penguin, 0.9f, 1.1f);
    up.Put(Art::Igloo(10.f), {-60, 20}, 160.f);
    up.Put(Art::ResearchHut(), {50, 30}, 0.f);
    // The igloo and the hut are already placed, so penguins keep 10 from their centres. The
    // region's far corner is drawn in to (110, 90) from the usual (150, 120).
    up.Scatter(8, kUpperMidLo, {110, 90}, 10.f, penguin);
    left.Scatter(5, kLeftLo, kLeftHi, 60.f, berg, 0.7f, 1.4f);
    right.Scatter(5, kRightLo, kRightHi, 60.f, berg, 0.7f, 1.4f);
    low.Scatter(5, kLowerLo, kLowerHi, 9.f, penguin, 0.6f, 0.7f);
    low.Put(Art::SnowMound(6.f), {65, 98});
    rr.Scatter(3, kRoadRightLo, kRoadRightHi, 8.f, penguin, 0.6f, 0.7f);
}

// Places its landmarks by hand and scatters only palms and rocks, since the river, pyramids and
// monuments are composed to be seen together. Hand placement is unchecked, so moving one of them
// means checking its neighbours by eye.
void DressEgypt(SceneryParts& p)
{
    const Vec4 stone = Hex(0xE3B873), nile = Hex(0x3A9AD9);
    Placer up(p.upper, 61), left(p.left, 62), right(p.right, 63), low(p.lower, 64), rr(p.lowerRight, 65), rl(p.lowerLeft, 66);
    auto palm = [](std::uint64_t s) { return Art::PalmTree(s, 22.f); };
    // A band of river with palms along it, the pyramids beyond.
    up.Put(Art::Water({1400.f, 40.f}, nile), {0, 90}, 0.f);
    // Seven palms 40 apart on the near side at Z 60, then six palms 56 apart on the far side at Z
    // 122. The river's centre line is at 90, so the two rows are 30 and 32 from it.
    up.Row(7, {-120, 60}, {120, 60}, palm);
    up.Row(6, {-140, 122}, {140, 122}, palm);
    up.Put(Art::Pyramid(190.f, stone), {-30, 300}, 0.f);
    up.Put(Art::Pyramid(140.f, Art::Shade(stone, 0.95f)), {170, 250}, 0.f);
    up.Put(Art::Pyramid(110.f, Art::Shade(stone, 1.03f)), {-210, 220}, 0.f);
    up.Put(Art::Sphinx(), {35, -72}, 180.f, 1.5f);
    up.Put(Art::Obelisk(34.f), {-40, -80}, 0.f);
    up.Put(Art::Obelisk(34.f), {-75, -70}, 0.f);
    up.Put(Art::Camel(), {85, -62}, 240.f, 1.3f);
    up.Put(Art::Camel(), {100, -80}, 200.f, 1.2f);
    // The temple is set before the palms, so they keep 40 from its centre.
    left.Put(Art::Temple(), {-90, 40}, 20.f, 1.2f);
    left.Scatter(6, kLeftLo, kLeftHi, 40.f, palm);
    right.Put(Art::Pyramid(110.f, stone), {140, 360}, 0.f);
    right.Scatter(6, kRightLo, kRightHi, 40.f, palm);
    low.Scatter(3, kLowerLo, kLowerHi, 20.f, [](std::uint64_t s) { return Art::Rock(s, 4.f, Hex(0xD9A864)); });
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 14.f, [](std::uint64_t s) { return Art::Rock(s, 4.f, Hex(0xD9A864)); });
}

// Mixes factories and containers at a fixed facing with chimneys and tanks put in by hand, and
// adds a skyline of larger factories and taller chimneys.
void DressFactories(SceneryParts& p)
{
    const Vec4 walls[] = {Hex(0xC9B8A6), Hex(0xA7B3C2), Hex(0xD8C29D), Hex(0xB5A7A0)};
    Placer up(p.upper, 71), left(p.left, 72), right(p.right, 73), low(p.lower, 74), rr(p.lowerRight, 75), rl(p.lowerLeft, 76);
    auto container = [](std::uint64_t s) { return Art::Container(s); };
    // The seed also chooses the wall colour through its remainder: seed 10 gives index 2. The
    // divisor must match the number of wall colours.
    auto factory = [&](std::uint64_t s) { return Art::Factory(s, walls[s % 4]); };
    up.Scatter(5, kUpperNearLo, kUpperNearHi, 27.f, container, 1.f, 1.f, false);
    up.Scatter(3, kUpperMidLo, kUpperMidHi, 55.f, factory, 1.f, 1.2f, false);
    up.Put(Art::Chimney(70.f), {-20, 60}, 0.f);
    up.Put(Art::Chimney(55.f), {70, 80}, 0.f);
    up.Put(Art::Tank(12.f, 18.f, Hex(0xE8E8E8)), {-90, 20}, 0.f);
    up.Put(Art::Tank(10.f, 14.f, Hex(0xF0C04A)), {95, -20}, 0.f);
    up.Scatter(7, kUpperFarLo, kUpperFarHi, 80.f, factory, 1.6f, 2.2f, false);
    // Heights start at 100 to 149 and are then multiplied by the default scale of 0.85 to 1.15,
    // giving about 85 to 171. Each chimney must also stand 90 from every skyline factory, so fewer
    // than five may fit.
    up.Scatter(5, kUpperFarLo, kUpperFarHi, 90.f,
               [](std::uint64_t s) { return Art::Chimney(100.f + static_cast<float>(s % 50)); });
    left.Scatter(4, kLeftLo, kLeftHi, 70.f, factory, 1.1f, 1.4f, false);
    left.Put(Art::Chimney(90.f), {-60, 200});
    right.Scatter(4, kRightLo, kRightHi, 70.f, factory, 1.1f, 1.4f, false);
    right.Put(Art::Tank(14.f, 24.f, Hex(0xDADADA)), {40, 150});
    low.Scatter(2, kLowerLo, kLowerHi, 30.f, container, 0.6f, 0.6f, false);
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 12.f, [](std::uint64_t) { return Art::Tank(3.f, 4.f, Hex(0x3F7FBF)); });
}

// Lays out a farmyard behind a fence, with crop fields and trees farther off and at both sides.
// Fields are scattered unturned and ahead of the trees, as they need far more room.
void DressFarm(SceneryParts& p)
{
    const Vec4 soil = Hex(0x8D6748);
    const Vec4 crops[] = {Hex(0xE3C24F), Hex(0x7DBB48), Hex(0xA5D25A), Hex(0xD9A441)};
    Placer up(p.upper, 81), left(p.left, 82), right(p.right, 83), low(p.lower, 84), rr(p.lowerRight, 85), rl(p.lowerLeft, 86);
    auto field = [&](std::uint64_t s) {
        Art::Dice d(s);
        // The crop colour and the final flag are rolled per field; the flag is true when the roll
        // is below 0.7.
        return Art::Field({d.Range(50.f, 80.f), d.Range(40.f, 70.f)}, crops[d.Pick(4)], soil, d.Unit() < 0.7f);
    };
    auto tree = [](std::uint64_t s) { return Art::RoundTree(s, 18.f); };
    // The fence's length of 190 equals the distance from X -95 to 95 that the bales and cows use.
    // Only its placement point is remembered, so it is the start of their regions at Z -88 and
    // -85, not the spacing, that keeps them behind it at -95.
    up.Put(Art::FenceRun(190.f, Hex(0xF2EDE4)), {-95, -95});
    up.Scatter(
        4, {-95, -88}, {95, -50}, 14.f, [](std::uint64_t) { return Art::HayBale(); }, 1.f, 1.f);
    up.Scatter(3, {-95, -85}, {95, -50}, 14.f, [](std::uint64_t s) { return Art::Cow(s); });
    up.Put(Art::Barn(), {-40, 20}, 0.f, 1.3f);
    up.Put(Art::Silo(), {-5, 15}, 0.f, 1.1f);
    up.Put(Art::Silo(), {8, 25}, 0.f, 1.f);
    up.Put(Art::Windmill(), {75, 40}, 20.f, 1.2f);
    up.Scatter(8, kUpperFarLo, kUpperFarHi, 90.f, field, 1.4f, 2.f, false);
    up.Scatter(10, kUpperFarLo, kUpperFarHi, 40.f, tree, 1.5f, 2.f);
    left.Scatter(5, kLeftLo, kLeftHi, 75.f, field, 1.f, 1.4f, false);
    left.Scatter(8, kLeftLo, kLeftHi, 30.f, tree);
    right.Scatter(5, kRightLo, kRightHi, 75.f, field, 1.f, 1.4f, false);
    right.Scatter(8, kRightLo, kRightHi, 30.f, tree);
    // The same arrangement on a smaller scale: 85 is the distance from X -5 to the region's edge
    // at 80, and the cows start at Z 84, behind the fence at 78.
    low.Put(Art::FenceRun(85.f, Hex(0xF2EDE4)), {-5, 78});
    low.Scatter(
        2, {-5, 84}, kLowerHi, 18.f, [](std::uint64_t s) { return Art::Cow(s); }, 0.7f, 0.8f);
    low.Put(Art::HayBale(), {70, 100}, 30.f, 0.8f);
}

// Fills the scene with closely spaced trees of three kinds and puts a small camp with mushrooms
// and rocks in front.
void DressForest(SceneryParts& p)
{
    Placer up(p.upper, 91), left(p.left, 92), right(p.right, 93), low(p.lower, 94), rr(p.lowerRight, 95), rl(p.lowerLeft, 96);
    auto mixed = [](std::uint64_t s) {
        // The remainder picks the kind of tree, so seed 7 gives a round tree. The seeds come from
        // the Placer's dice, which mixes the kinds without any pattern by position.
        switch (s % 3) {
        case 0: return Art::PineTree(s, 26.f);
        case 1: return Art::RoundTree(s, 22.f, Hex(0x3E8E41));
        default: return Art::BirchTree(s, 24.f);
        }
    };
    up.Scatter(4, kUpperNearLo, kUpperNearHi, 14.f, [](std::uint64_t s) { return Art::Mushroom(s, 5.f); });
    up.Put(Art::Log(14.f), {-40, -70}, 20.f);
    up.Put(Art::Tent(Hex(0xF2994A)), {40, -60}, 200.f);
    // Rocks follow the log and the tent, so they keep 18 from both as well as from the mushrooms.
    up.Scatter(3, kUpperNearLo, kUpperNearHi, 18.f, [](std::uint64_t s) { return Art::Rock(s, 5.f, Hex(0x8A9A8A)); });
    up.Scatter(26, kUpperMidLo, kUpperMidHi, 16.f, mixed, 0.8f, 1.3f);
    // The count allows up to 1200 tries, each compared with every prop placed so far in this part.
    // Larger counts here make building the scenery slower as well as denser.
    up.Scatter(40, kUpperFarLo, kUpperFarHi, 30.f, mixed, 1.4f, 2.2f);
    left.Scatter(30, kLeftLo, kLeftHi, 20.f, mixed, 1.f, 1.8f);
    right.Scatter(30, kRightLo, kRightHi, 20.f, mixed, 1.f, 1.8f);
    low.Scatter(4, kLowerLo, kLowerHi, 12.f, [](std::uint64_t s) { return Art::Mushroom(s, 3.f); });
    low.Put(Art::Log(12.f), {40, 100}, 80.f, 0.8f);
    low.Scatter(2, kLowerLo, kLowerHi, 14.f, [](std::uint64_t s) { return Art::Bush(s, 4.f, Hex(0x3E7D3A)); });
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 14.f, [](std::uint64_t s) { return Art::Bush(s, 4.f, Hex(0x3E7D3A)); });
}

// Scatters craters and crystals around domes, an antenna and a rover, and hangs a large planet in
// the distance.
void DressPlanet(SceneryParts& p)
{
    const Vec4 dust = Hex(0xB5648E);
    Placer up(p.upper, 101), left(p.left, 102), right(p.right, 103), low(p.lower, 104), rr(p.lowerRight, 105),
        rl(p.lowerLeft, 106);
    // The size runs from 8 to 16 before scaling, so the far craters at scales of 2 to 4 range from
    // 16 to 64.
    auto crater = [&](std::uint64_t s) { return Art::Crater(8.f + static_cast<float>(s % 9), dust); };
    // Odd seeds take the first colour and even seeds the second, so both colours appear among
    // crystals of one scatter.
    auto crystal = [](std::uint64_t s) { return Art::Crystal(s, 12.f, s % 2 ? Hex(0x5EF2E0) : Hex(0xB07CFF)); };
    up.Scatter(4, kUpperNearLo, kUpperNearHi, 20.f, crater, 0.7f, 1.f);
    up.Scatter(3, kUpperNearLo, kUpperNearHi, 18.f, crystal, 0.7f, 1.f);
    up.Put(Art::Dome(16.f, Hex(0x9FE8F5)), {-45, 25}, 0.f);
    up.Put(Art::Dome(11.f, Hex(0x9FE8F5)), {-5, 55}, 0.f);
    up.Put(Art::Antenna(), {55, 10}, 30.f, 1.3f);
    up.Put(Art::Rover(), {20, -50}, 210.f);
    up.Scatter(10, kUpperFarLo, kUpperFarHi, 60.f, crater, 2.f, 4.f);
    up.Scatter(8, kUpperFarLo, kUpperFarHi, 60.f, crystal, 3.f, 4.f);
    up.Put(Art::Dome(40.f, Hex(0x9FE8F5)), {120, 260}, 0.f);
    // Z 700 is well beyond the far region's limit of 380, which keeps the planet behind everything
    // else in the part and out of reach of its spacing checks.
    up.Put(Art::Planet(120.f, Hex(0xF2A65A), Hex(0xF7D6A0)), {-160, 700}, 0.f);
    left.Scatter(6, kLeftLo, kLeftHi, 40.f, crater, 1.f, 2.f);
    left.Scatter(5, kLeftLo, kLeftHi, 40.f, crystal, 1.2f, 2.f);
    right.Scatter(6, kRightLo, kRightHi, 40.f, crater, 1.f, 2.f);
    right.Put(Art::Dome(20.f, Hex(0x9FE8F5)), {60, 140});
    low.Scatter(3, kLowerLo, kLowerHi, 20.f, crater, 0.6f, 0.8f);
    low.Put(Art::Crystal(7, 6.f, Hex(0x5EF2E0)), {70, 100});
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 14.f, crater, 0.4f, 0.5f);
}

// Builds a garden strip behind a fence, houses with trees between them, and a church among larger
// houses in the distance.
void DressTown(SceneryParts& p)
{
    const Vec4 walls[] = {Hex(0xF6E7C1), Hex(0xF3C6B0), Hex(0xCFE3F0), Hex(0xE6F0D0), Hex(0xF0D9E6), Hex(0xFFF3E0)};
    const Vec4 roofs[] = {Hex(0xC0504D), Hex(0x4F6D8F), Hex(0x8A5A44), Hex(0x6A8D3A)};
    Placer up(p.upper, 111), left(p.left, 112), right(p.right, 113), low(p.lower, 114), rr(p.lowerRight, 115),
        rl(p.lowerLeft, 116);
    // Dividing by 6 before taking the roof's remainder makes roof and wall independent, so all 24
    // pairs can occur; seed 13 gives wall 1 and roof 2. With s % 4 the two would always be both
    // even or both odd, leaving only 12 pairs.
    auto house = [&](std::uint64_t s) { return Art::House(s, walls[s % 6], roofs[(s / 6) % 4]); };
    auto tree = [](std::uint64_t s) { return Art::RoundTree(s, 16.f); };
    up.Put(Art::FenceRun(190.f, Hex(0xFFFFFF)), {-95, -98});
    up.Scatter(
        3, {-95, -92}, {95, -55}, 24.f, [](std::uint64_t s) { return Art::Flowers(s, 6.f); }, 1.f, 1.f);
    up.Put(Art::Bench(), {0, -80}, 180.f);
    up.Scatter(5, {-110, -40}, {110, 60}, 34.f, house, 1.f, 1.1f, false);
    up.Scatter(4, kUpperMidLo, kUpperMidHi, 20.f, tree);
    // The church goes in before the distant houses so that they keep 45 from its centre.
    up.Put(Art::Church(), {30, 230}, 0.f, 2.2f);
    up.Scatter(12, kUpperFarLo, kUpperFarHi, 45.f, house, 1.6f, 2.f, false);
    up.Scatter(8, kUpperFarLo, kUpperFarHi, 40.f, tree, 1.6f, 2.f);
    left.Scatter(8, kLeftLo, kLeftHi, 38.f, house, 1.f, 1.3f, false);
    left.Scatter(6, kLeftLo, kLeftHi, 26.f, tree);
    right.Scatter(8, kRightLo, kRightHi, 38.f, house, 1.f, 1.3f, false);
    right.Scatter(6, kRightLo, kRightHi, 26.f, tree);
    low.Put(Art::FenceRun(85.f, Hex(0xFFFFFF)), {-5, 76});
    low.Scatter(3, kLowerLo, kLowerHi, 16.f, [](std::uint64_t s) { return Art::Flowers(s, 4.f); });
    low.Put(Art::Bench(), {50, 96}, 0.f);
    rr.Scatter(2, kRoadRightLo, kRoadRightHi, 14.f, [](std::uint64_t s) { return Art::Bush(s, 4.f); });
}

}  // namespace

// Scene numbers start at 1 and wrap after the last: 1 gives the first entry, 11 the last and 12
// the first again. Zero and negative numbers are raised to 1. The table is built on the first call
// and stays for the rest of the program, so the returned reference remains valid.
const EnvironmentLook& LookOf(int scene)
{
    // The order of entries is the scene numbering, so inserting one shifts every scene after it.
    // Values are matched to fields by position, and neighbouring fields often share a type, so two
    // swapped colours or ground kinds would still compile.
    static const EnvironmentLook looks[] = {
        {"DefaultTheme",
         Hex(0xA9D8F5),
         360.f,
         1050.f,
         Vec4{1.f, 0.97f, 0.9f, 0.95f},
         {55, -30, 0},
         Vec4{0.78f, 0.85f, 1.f, 0.5f},
         GroundKind::Paving,
         GroundKind::Grass,
         GroundKind::Paving,
         Hex(0xB7BDC4),
         Hex(0x7CC36A),
         Hex(0xD7D9DC),
         true,
         Weather::Dry,
         DressCity},
        {"DesertTheme",
         Hex(0xF6D7A7),
         340.f,
         1000.f,
         Vec4{1.f, 0.92f, 0.78f, 1.05f},
         {50, -40, 0},
         Vec4{1.f, 0.86f, 0.7f, 0.5f},
         GroundKind::Sand,
         GroundKind::Sand,
         GroundKind::Pebbles,
         Hex(0xE9B872),
         Hex(0xE3AC66),
         Hex(0xD9A066),
         false,
         Weather::Dry,
         DressDesert},
        {"BeachTheme",
         Hex(0x8FDDF7),
         380.f,
         1100.f,
         Vec4{1.f, 0.98f, 0.92f, 1.f},
         {55, -25, 0},
         Vec4{0.8f, 0.9f, 1.f, 0.5f},
         GroundKind::Sand,
         GroundKind::Sand,
         GroundKind::Pebbles,
         Hex(0xF4DFA8),
         Hex(0xF0D59A),
         Hex(0xE3CFA4),
         false,
         Weather::Dry,
         DressBeach},
        {"SnowTheme",
         Hex(0xDCE6F0),
         280.f,
         850.f,
         Vec4{0.95f, 0.97f, 1.f, 0.8f},
         {50, -30, 0},
         Vec4{0.85f, 0.9f, 1.f, 0.62f},
         GroundKind::Snow,
         GroundKind::Snow,
         GroundKind::Snow,
         Hex(0xF2F6FA),
         Hex(0xE6EEF6),
         Hex(0xD5DEE8),
         false,
         Weather::Snow,
         DressSnow},
        {"Antarctica",
         Hex(0xBFE3F7),
         340.f,
         1050.f,
         Vec4{0.92f, 0.96f, 1.f, 0.9f},
         {35, -50, 0},
         Vec4{0.75f, 0.88f, 1.f, 0.55f},
         GroundKind::Ice,
         GroundKind::Ice,
         GroundKind::Snow,
         Hex(0xCFEAF8),
         Hex(0xBFE0F2),
         Hex(0xEAF4FB),
         true,
         Weather::Dry,
         DressAntarctica},
        {"Egypt",
         Hex(0xF9E3B0),
         380.f,
         1150.f,
         Vec4{1.f, 0.94f, 0.8f, 1.05f},
         {60, -20, 0},
         Vec4{1.f, 0.9f, 0.75f, 0.5f},
         GroundKind::Sand,
         GroundKind::Sand,
         GroundKind::Paving,
         Hex(0xEBC98A),
         Hex(0xE6BF7C),
         Hex(0xDCC7A0),
         false,
         Weather::Dry,
         DressEgypt},
        {"Factories",
         Hex(0xD6D2C4),
         300.f,
         900.f,
         Vec4{1.f, 0.93f, 0.84f, 0.85f},
         {50, -35, 0},
         Vec4{0.85f, 0.85f, 0.9f, 0.55f},
         GroundKind::Concrete,
         GroundKind::Concrete,
         GroundKind::Concrete,
         Hex(0xA5A39B),
         Hex(0xB8B5AC),
         Hex(0xC9C7C0),
         true,
         Weather::Dry,
         DressFactories},
        {"Farm",
         Hex(0xB3E0F2),
         360.f,
         1050.f,
         Vec4{1.f, 0.97f, 0.88f, 0.95f},
         {55, -35, 0},
         Vec4{0.8f, 0.9f, 1.f, 0.5f},
         GroundKind::Grass,
         GroundKind::Grass,
         GroundKind::Soil,
         Hex(0x8CC665),
         Hex(0x9CCB6B),
         Hex(0xB59470),
         false,
         Weather::Rain,
         DressFarm},
        {"Forest",
         Hex(0xBFD8C4),
         240.f,
         780.f,
         Vec4{1.f, 0.96f, 0.86f, 0.85f},
         {55, -40, 0},
         Vec4{0.75f, 0.9f, 0.8f, 0.55f},
         GroundKind::ForestFloor,
         GroundKind::ForestFloor,
         GroundKind::ForestFloor,
         Hex(0x5E8F4E),
         Hex(0x6C9A56),
         Hex(0x8E8A5A),
         false,
         Weather::Rain,
         DressForest},
        {"Planet",
         Hex(0x3B2A5C),
         420.f,
         1250.f,
         Vec4{1.f, 0.85f, 0.95f, 0.95f},
         {45, -20, 0},
         Vec4{0.75f, 0.7f, 1.f, 0.55f},
         GroundKind::Regolith,
         GroundKind::Regolith,
         GroundKind::Regolith,
         Hex(0xA8577E),
         Hex(0xB5648E),
         Hex(0x8E5A86),
         true,
         Weather::Dry,
         DressPlanet},
        {"Town",
         Hex(0xB6DDF2),
         360.f,
         1050.f,
         Vec4{1.f, 0.96f, 0.88f, 0.95f},
         {55, -30, 0},
         Vec4{0.8f, 0.88f, 1.f, 0.5f},
         GroundKind::Grass,
         GroundKind::Grass,
         GroundKind::Paving,
         Hex(0x86C46E),
         Hex(0x93CB78),
         Hex(0xD8CFC0),
         true,
         Weather::Rain,
         DressTown},
    };
    // Ties the table's length to the 11 used in the wrap below; both numbers must change when an
    // environment is added.
    static_assert(std::size(looks) == 11);
    return looks[static_cast<std::size_t>((std::max(scene, 1) - 1) % 11)];
}

}  // namespace GamePlay
