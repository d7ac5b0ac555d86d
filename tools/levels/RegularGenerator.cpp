#include "tools/levels/RegularGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/Prng.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

constexpr std::uint64_t kLevelStream = 1;
constexpr std::uint64_t kBossStream = 2;
constexpr int kSolveLimit = 150'000;
constexpr int kCandidates = 40;
constexpr int kGapTries = 40;
constexpr int kBuildAttempts = 100;
// A human needs about this long per move of a known solution, cars waiting for the road included,
// plus a moment to begin.
constexpr float kSecondsPerMove = 2.f;
constexpr float kSecondsToBegin = 4.f;

using Rows = std::vector<unsigned>;

// The lot while it is laid out: what is taken, and what is kept free for the pedestrians.
class LotBuilder {
public:
    LotBuilder(int width, int height)
        : taken_(static_cast<std::size_t>(height), 0u),
          kept_(static_cast<std::size_t>(height), 0u),
          reserved_(static_cast<std::size_t>(height), 0u)
    {
        layout_.width = width;
        layout_.height = height;
    }

    Layout& layout() { return layout_; }
    const Layout& layout() const { return layout_; }

    bool Taken(CellPoint c) const { return taken_[static_cast<std::size_t>(c.z)] >> c.x & 1u; }
    bool Kept(CellPoint c) const { return kept_[static_cast<std::size_t>(c.z)] >> c.x & 1u; }
    bool Reserved(CellPoint c) const { return reserved_[static_cast<std::size_t>(c.z)] >> c.x & 1u; }
    // Cells no car may stand on, though cars may pass over them.
    void Reserve(CellPoint c) { reserved_[static_cast<std::size_t>(c.z)] |= 1u << c.x; }
    bool Inside(CellPoint c) const { return c.x >= 0 && c.z >= 0 && c.x < layout_.width && c.z < layout_.height; }

    void AddBlock(CellPoint c)
    {
        layout_.blocks.push_back(c);
        taken_[static_cast<std::size_t>(c.z)] |= 1u << c.x;
    }

    // A pedestrian's path along a side, from a corner, on free cells that stay free.
    bool AddWalkway(int side, int length, bool fromHighEnd)
    {
        const bool alongX = side == 0 || side == 1;  // bottom, top; else left, right
        const int span = alongX ? layout_.width : layout_.height;
        if (length > span) return false;
        std::vector<CellPoint> path;
        for (int i = 0; i < length; ++i) {
            const int a = fromHighEnd ? span - 1 - i : i;
            const CellPoint c = side == 0   ? CellPoint{a, 0}
                                : side == 1 ? CellPoint{a, layout_.height - 1}
                                : side == 2 ? CellPoint{0, a}
                                            : CellPoint{layout_.width - 1, a};
            if (Taken(c) || Kept(c)) return false;
            path.push_back(c);
        }
        for (const auto& c : path) kept_[static_cast<std::size_t>(c.z)] |= 1u << c.x;
        layout_.walkways.push_back(path);
        return true;
    }

    // May this car stand here at all: inside, on free cells, in a lane no path crosses.
    bool Fits(const CellCar& car) const
    {
        const int along = car.axis == Axis::X ? layout_.width : layout_.height;
        const int cross = car.axis == Axis::X ? layout_.height : layout_.width;
        if (car.start < 0 || car.lane < 0 || car.start + car.cells > along || car.lane + kCarCellsWide > cross) return false;
        for (const auto& c : CarCells(car))
            if (Taken(c) || Kept(c) || Reserved(c)) return false;
        return true;
    }

    // The cells between the car and the lot's edge in one direction.
    std::vector<CellPoint> Way(const CellCar& car, int sign) const
    {
        std::vector<CellPoint> cells;
        const int along = car.axis == Axis::X ? layout_.width : layout_.height;
        const int from = sign > 0 ? car.start + car.cells : 0;
        const int to = sign > 0 ? along : car.start;
        for (int a = from; a < to; ++a)
            for (int c = car.lane; c < car.lane + kCarCellsWide; ++c)
                cells.push_back(car.axis == Axis::X ? CellPoint{a, c} : CellPoint{c, a});
        return cells;
    }

    // Clear and safe: no car in the way, and no walkway crossed.
    bool WayClear(const CellCar& car, int sign) const
    {
        for (const auto& c : Way(car, sign))
            if (Taken(c) || Kept(c)) return false;
        return true;
    }

    void RemoveCar(std::size_t index)
    {
        Lift(index);
        layout_.cars.erase(layout_.cars.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void AddCar(const CellCar& car)
    {
        layout_.cars.push_back(car);
        for (const auto& c : CarCells(car)) taken_[static_cast<std::size_t>(c.z)] |= 1u << c.x;
    }

    // Takes a car's cells off the lot, or puts them back, leaving it in the list.
    void Lift(std::size_t index)
    {
        for (const auto& c : CarCells(layout_.cars[index])) taken_[static_cast<std::size_t>(c.z)] &= ~(1u << c.x);
    }
    void Drop(std::size_t index)
    {
        for (const auto& c : CarCells(layout_.cars[index])) taken_[static_cast<std::size_t>(c.z)] |= 1u << c.x;
    }

private:
    Layout layout_;
    Rows taken_, kept_, reserved_;
};

int PickLength(Prng& random, const LevelShape& shape)
{
    const int roll = random.Range(0, 100);
    if (roll < shape.truckPercent) return 5;
    if (roll < shape.truckPercent + shape.longPercent) return 4;
    return 3;
}

void PlaceWalkways(Prng& random, LotBuilder& lot, const LevelShape& shape)
{
    int placed = 0;
    for (int attempt = 0; attempt < 12 && placed < shape.walkways; ++attempt) {
        const int side = random.Range(0, 4);
        const int span = side < 2 ? shape.width : shape.height;
        const int length = random.Range(3, std::max(4, span / 2));
        if (lot.AddWalkway(side, length, random.Chance(1, 2))) ++placed;
    }
}

void PlaceBlocks(Prng& random, LotBuilder& lot, const LevelShape& shape)
{
    const int w = shape.width, h = shape.height;
    // Border walls in short runs along the outer ring.
    int walls = 0;
    for (int attempt = 0; attempt < 40 && walls < shape.borderWalls; ++attempt) {
        const int side = random.Range(0, 4);
        const int run = std::min(shape.borderWalls - walls, random.Range(1, 3));
        const int span = side < 2 ? w : h;
        const int first = random.Range(0, span - run + 1);
        std::vector<CellPoint> cells;
        for (int i = 0; i < run; ++i) {
            const int a = first + i;
            cells.push_back(side == 0   ? CellPoint{a, 0}
                            : side == 1 ? CellPoint{a, h - 1}
                            : side == 2 ? CellPoint{0, a}
                                        : CellPoint{w - 1, a});
        }
        bool free = true;
        for (const auto& c : cells) free = free && !lot.Taken(c) && !lot.Kept(c);
        if (!free) continue;
        for (const auto& c : cells) lot.AddBlock(c);
        walls += run;
    }
    // Obstacles inside, alone or in pairs.
    int obstacles = 0;
    for (int attempt = 0; attempt < 40 && obstacles < shape.obstacles; ++attempt) {
        CellPoint c{random.Range(1, w - 1), random.Range(1, h - 1)};
        std::vector<CellPoint> cells{c};
        if (shape.obstacles - obstacles >= 2 && random.Chance(1, 2))
            cells.push_back(random.Chance(1, 2) ? CellPoint{c.x + 1, c.z} : CellPoint{c.x, c.z + 1});
        bool free = true;
        for (const auto& cell : cells) free = free && cell.x < w - 1 && cell.z < h - 1 && !lot.Taken(cell) && !lot.Kept(cell);
        if (!free) continue;
        for (const auto& cell : cells) lot.AddBlock(cell);
        obstacles += static_cast<int>(cells.size());
    }
}

// A knot of four cars that cannot be undone by leaves alone: each stands in the only way out of
// the next, all round, and walls close their other ways. The first car has room behind it: once it
// has slid back into that room the knot comes apart, car by car. Laid out in cells from a corner
// (x, z) of its box, then turned or mirrored to fit the lot.
struct Knot {
    struct Piece {
        Axis axis;
        int x0, x1, z0, z1;  // covered cells, ends excluded
    };
    // The third and fourth cars come in more than one length, so knots differ.
    Knot(int thirdLength, int fourthLength)
        : cars{{Axis::X, 3, 6, 5, 7},
               {Axis::Z, 4, 6, 1, 5},
               {Axis::Z, 6, 8, 7 - thirdLength, 7},
               {Axis::X, 6, 6 + fourthLength, 1, 3}},
          walls{{0, 5}, {6, 7}, {6 + fourthLength, 1}, {4, 0}},
          width(7 + fourthLength)
    {
        // A longer third car reaches below the fourth one's row: the fourth then stands clear of it.
        if (thirdLength > 4) cars[3] = {Axis::X, 8, 8 + fourthLength, 1, 3};
        if (thirdLength > 4) walls[2] = {8 + fourthLength, 1};
        if (thirdLength > 4) width = 9 + fourthLength;
    }

    std::vector<Piece> cars;
    std::vector<CellPoint> walls;
    std::vector<CellPoint> room{{1, 5}, {2, 5}, {1, 6}, {2, 6}};
    // Each car's way out once the knot comes apart: the direction along its axis.
    std::vector<int> ways{1, 1, -1, -1};
    int width;
    static constexpr int kHeight = 8;
};

// Places a knot (one per shift asked for) where its cells and its ways out are free; false when it
// found no such place.
bool PlaceKnot(Prng& random, LotBuilder& lot)
{
    const int w = lot.layout().width, h = lot.layout().height;
    // Every size, turn and place, in a random order: a lot with walls and walkways in it often has
    // room for a knot in only a few places.
    const Knot knots[] = {Knot(4, 3), Knot(4, 4), Knot(4, 5)};
    struct Try {
        const Knot* knot;
        int turn, ox, oz, boxW, boxH;
    };
    std::vector<Try> tries;
    for (const Knot& knot : knots)
        for (int turn = 0; turn < 8; ++turn) {  // bit 0: mirror x, bit 1: mirror z, bit 2: swap axes
            const bool swap = turn & 4;
            const int boxW = swap ? Knot::kHeight : knot.width, boxH = swap ? knot.width : Knot::kHeight;
            for (int ox = 0; ox + boxW <= w; ++ox)
                for (int oz = 0; oz + boxH <= h; ++oz) tries.push_back({&knot, turn, ox, oz, boxW, boxH});
        }
    random.Shuffle(tries);
    for (const Try& at : tries) {
        const Knot& knot = *at.knot;
        const int turn = at.turn, ox = at.ox, oz = at.oz, boxW = at.boxW, boxH = at.boxH;
        const bool swap = turn & 4;
        const auto place = [&](int x, int z) {
            if (swap) std::swap(x, z);
            if (turn & 1) x = boxW - 1 - x;
            if (turn & 2) z = boxH - 1 - z;
            return CellPoint{ox + x, oz + z};
        };
        std::vector<CellCar> cars;
        bool ok = true;
        for (const auto& piece : knot.cars) {
            const CellPoint a = place(piece.x0, piece.z0), b = place(piece.x1 - 1, piece.z1 - 1);
            const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x) + 1, z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z) + 1;
            const Axis axis = swap ? (piece.axis == Axis::X ? Axis::Z : Axis::X) : piece.axis;
            CellCar car;
            car.axis = axis;
            car.cells = axis == Axis::X ? x1 - x0 : z1 - z0;
            car.lane = axis == Axis::X ? z0 : x0;
            car.start = axis == Axis::X ? x0 : z0;
            if (car.lane % kCarCellsWide != 0 || !lot.Fits(car)) ok = false;
            cars.push_back(car);
        }
        std::vector<CellPoint> walls, room;
        for (const auto& c : knot.walls) walls.push_back(place(c.x, c.z));
        for (const auto& c : knot.room) room.push_back(place(c.x, c.z));
        for (const auto& c : walls) ok = ok && !lot.Taken(c) && !lot.Kept(c) && !lot.Reserved(c);
        for (const auto& c : room) ok = ok && !lot.Taken(c) && !lot.Kept(c);
        if (!ok) continue;
        // Each car's way out must reach the edge past nothing that stays: no wall, no walkway.
        for (std::size_t i = 0; i < cars.size() && ok; ++i) {
            // The way out turns with the knot.
            int dx = knot.cars[i].axis == Axis::X ? knot.ways[i] : 0, dz = knot.cars[i].axis == Axis::Z ? knot.ways[i] : 0;
            if (swap) std::swap(dx, dz);
            if (turn & 1) dx = -dx;
            if (turn & 2) dz = -dz;
            const int sign = cars[i].axis == Axis::X ? dx : dz;
            for (const auto& c : lot.Way(cars[i], sign)) {
                const bool ownWall = std::find(walls.begin(), walls.end(), c) != walls.end();
                if (ownWall || lot.Kept(c) ||
                    std::any_of(lot.layout().blocks.begin(), lot.layout().blocks.end(),
                                [&](const CellPoint& b) { return b == c; }))
                    ok = false;
            }
        }
        if (!ok) continue;
        for (const auto& c : walls) lot.AddBlock(c);
        for (const auto& c : room) lot.Reserve(c);
        for (const auto& car : cars) lot.AddCar(car);
        return true;
    }
    return false;
}

// How many ways out of other cars a car standing here would shut.
int Shuts(const LotBuilder& lot, const CellCar& car)
{
    const auto cells = CarCells(car);
    int shut = 0;
    for (const auto& other : lot.layout().cars)
        for (int sign : {-1, 1}) {
            if (!lot.WayClear(other, sign)) continue;
            const auto way = lot.Way(other, sign);
            if (std::any_of(cells.begin(), cells.end(),
                            [&](const CellPoint& c) { return std::find(way.begin(), way.end(), c) != way.end(); }))
                ++shut;
        }
    return shut;
}

// Every place a car may stand now, of the lengths the shape uses: any, or only those from which it
// could drive out.
enum class Places { Any, WithWayOut };
std::vector<CellCar> FreePlaces(const LotBuilder& lot, const LevelShape& shape, Places which)
{
    std::vector<CellCar> places;
    for (int cells : {3, 4, 5}) {
        if ((cells == 4 && shape.longPercent == 0) || (cells == 5 && shape.truckPercent == 0)) continue;
        for (Axis axis : {Axis::X, Axis::Z}) {
            const int along = axis == Axis::X ? shape.width : shape.height;
            const int cross = axis == Axis::X ? shape.height : shape.width;
            // Cars keep to the two-cell lanes, as in a painted lot.
            for (int lane = 0; lane + kCarCellsWide <= cross; lane += kCarCellsWide)
                for (int start = 0; start + cells <= along; ++start) {
                    const CellCar car{axis, cells, lane, start};
                    if (lot.Fits(car) && (which == Places::Any || lot.WayClear(car, -1) || lot.WayClear(car, 1)))
                        places.push_back(car);
                }
        }
    }
    return places;
}

// Lays the cars down backwards: each new car must still have a way out. Of a handful of places
// drawn at random, the one that shuts the most ways out of cars already placed wins, and a car
// with a single way out beats one with two, so the lot ends up with long chains to undo.
void PlaceCars(Prng& random, LotBuilder& lot, const LevelShape& shape)
{
    while (static_cast<int>(lot.layout().cars.size()) < shape.cars) {
        const auto open = FreePlaces(lot, shape, Places::WithWayOut);
        if (open.empty()) return;
        const int length = PickLength(random, shape);
        // Portrait lots take more cars standing up.
        const Axis axis = random.Range(0, 100) < 58 ? Axis::Z : Axis::X;
        std::vector<CellCar> preferred;
        for (const auto& car : open)
            if (car.cells == length && car.axis == axis) preferred.push_back(car);
        const auto& pool = preferred.empty() ? open : preferred;
        CellCar best;
        int bestScore = -1;
        for (int k = 0; k < kCandidates; ++k) {
            const CellCar& car = pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
            const bool oneWay = !(lot.WayClear(car, -1) && lot.WayClear(car, 1));
            const int score = Shuts(lot, car) * 8 + (oneWay ? 6 : 0) + random.Range(0, 6);
            if (score > bestScore) {
                bestScore = score;
                best = car;
            }
        }
        lot.AddCar(best);
    }
}

// How a lot clears by leaves alone: how many cars can go at once at the start, in how many rounds
// of "every car that can go, goes" it gets as far as it gets, and how many cars are stuck then.
struct Peel {
    int free = 0;
    int rounds = -1;
    int stuck = 0;  // cars left when nothing more can leave
};

Peel PeelOf(LotBuilder& lot)
{
    const auto& cars = lot.layout().cars;
    std::vector<char> gone(cars.size(), 0);
    Peel peel;
    std::size_t left = cars.size();
    int rounds = 0;
    while (left > 0) {
        std::vector<std::size_t> going;
        for (std::size_t i = 0; i < cars.size(); ++i)
            if (!gone[i] && (lot.WayClear(cars[i], -1) || lot.WayClear(cars[i], 1))) going.push_back(i);
        if (going.empty()) break;
        if (rounds == 0) peel.free = static_cast<int>(going.size());
        for (std::size_t i : going) {
            gone[i] = 1;
            lot.Lift(i);
        }
        left -= going.size();
        ++rounds;
    }
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (gone[i]) lot.Drop(i);
    peel.stuck = static_cast<int>(left);
    peel.rounds = rounds;
    return peel;
}

// Fills the gaps left once no car can be put down with a way out of its own: a car goes where the
// lot still clears as before (every car but the knots' by leaves alone), taking the place that
// makes the clearing longest.
void FillGaps(Prng& random, LotBuilder& lot, const LevelShape& shape)
{
    Peel before = PeelOf(lot);
    while (static_cast<int>(lot.layout().cars.size()) < shape.cars) {
        auto places = FreePlaces(lot, shape, Places::Any);
        if (places.empty()) return;
        random.Shuffle(places);
        if (places.size() > static_cast<std::size_t>(kGapTries)) places.resize(static_cast<std::size_t>(kGapTries));
        CellCar best;
        int bestScore = -1;
        Peel bestPeel;
        for (const auto& car : places) {
            lot.AddCar(car);
            const Peel peel = PeelOf(lot);
            lot.RemoveCar(lot.layout().cars.size() - 1);
            if (peel.stuck != before.stuck) continue;
            const int score = std::max(0, peel.rounds) * 6 - peel.free * 4 + random.Range(0, 4) + 1000;
            if (score > bestScore) {
                bestScore = score;
                best = car;
                bestPeel = peel;
            }
        }
        if (bestScore < 0) return;
        lot.AddCar(best);
        before = bestPeel;
    }
}

// Takes cars that could leave with the first swipe away and puts them down again where they are
// shut in, as long as the lot still clears the same way; fewer free cars make the first moves
// count. Each round tries every free car once.
void Tighten(Prng& random, LotBuilder& lot, const LevelShape& shape)
{
    Peel current = PeelOf(lot);
    for (int round = 0; round < shape.tightenRounds; ++round) {
        std::vector<std::size_t> free;
        for (std::size_t i = 0; i < lot.layout().cars.size(); ++i) {
            const auto& car = lot.layout().cars[i];
            if (lot.WayClear(car, -1) || lot.WayClear(car, 1)) free.push_back(i);
        }
        random.Shuffle(free);
        bool changed = false;
        for (std::size_t index : free) {
            const CellCar old = lot.layout().cars[index];
            if (!(lot.WayClear(old, -1) || lot.WayClear(old, 1))) continue;  // shut in by an earlier change
            lot.Lift(index);
            auto places = FreePlaces(lot, shape, Places::Any);
            random.Shuffle(places);
            if (places.size() > static_cast<std::size_t>(kGapTries)) places.resize(static_cast<std::size_t>(kGapTries));
            bool moved = false;
            for (const auto& place : places) {
                if (lot.WayClear(place, -1) || lot.WayClear(place, 1)) continue;
                lot.layout().cars[index] = place;
                lot.Drop(index);
                const Peel peel = PeelOf(lot);
                if (peel.stuck == current.stuck && peel.free < current.free) {
                    current = peel;
                    moved = true;
                    break;
                }
                lot.Lift(index);
            }
            if (!moved) {
                lot.layout().cars[index] = old;
                lot.Drop(index);
            }
            changed = changed || moved;
        }
        if (!changed) break;
    }
}

RegularResult Build(Prng& random, const LevelShape& shape, const std::string& name)
{
    LotBuilder lot(shape.width, shape.height);
    PlaceWalkways(random, lot, shape);
    PlaceBlocks(random, lot, shape);
    for (int knot = 0; knot < shape.shifts; ++knot)
        if (!PlaceKnot(random, lot)) break;
    PlaceCars(random, lot, shape);
    RegularResult result;
    FillGaps(random, lot, shape);
    Tighten(random, lot, shape);
    // The solver has the last word on what the lot needs.
    SolveLimits limits;
    limits.maxStates = kSolveLimit;
    const Solution solution = Solve(BoardFromLevel(LevelRecord(lot.layout(), "", 0), Rotation::AsWritten), limits);
    if (!solution.solved()) return {};
    result.fewest = solution.moves;
    result.shifts = solution.moves - static_cast<int>(lot.layout().cars.size());
    // The car list in a random order, so no index tells when a car leaves.
    auto& cars = lot.layout().cars;
    random.Shuffle(cars);
    result.level = LevelRecord(lot.layout(), name, MovesBase(result.fewest, shape));
    return result;
}

// A lot whose knot the cars around it have shut for good cannot be cleared: that one is laid out
// again, from where the stream has got to.
RegularResult BuildSolvable(Prng& random, const LevelShape& shape, const std::string& name)
{
    for (int attempt = 0; attempt < kBuildAttempts; ++attempt) {
        RegularResult result = Build(random, shape, name);
        if (result.fewest > 0) return result;
    }
    throw std::runtime_error(name + ": no lot of its shape could be cleared in " + std::to_string(kBuildAttempts) + " attempts");
}

int Clamp(int value, int low, int high) { return std::max(low, std::min(high, value)); }

}  // namespace

bool IsGiantBoss(int boss) { return boss % 5 == 0; }

int MovesBase(int fewest, const LevelShape& shape)
{
    int base = (fewest * (100 + shape.slackPercent) + 99) / 100;
    if (shape.timed) {
        while (std::ceil(static_cast<float>(base) * 2.6f) < kSecondsPerMove * static_cast<float>(fewest) + kSecondsToBegin)
            ++base;
    }
    return std::max(base, fewest);
}

LevelShape LevelShapeFor(int level)
{
    Prng random(0x5a17e5ULL, kLevelStream, static_cast<std::uint64_t>(level));
    LevelShape shape;
    const int l = level;
    const bool replay = l >= kReplayFrom;
    // Lot size grows in steps; the replayed levels vary between the two largest.
    shape.width = l < 12 ? 8 : l < 50 ? 10 : l < 150 ? 12 : replay ? (random.Chance(1, 2) ? 12 : 14) : 12;
    shape.height = l < 12 ? 10 : l < 35 ? 12 : l < 90 ? 14 : l < 200 ? 16 : replay ? (random.Chance(1, 3) ? 18 : 16) : 16;
    // How full the lot gets rises from a little over half to about four fifths.
    const int fill = replay ? 70 + random.Range(0, 12) : Clamp(52 + l * 26 / kReplayFrom, 52, 78);
    shape.longPercent = l < 3 ? 0 : l < 15 ? 20 : 30;
    shape.truckPercent = l < 15 ? 0 : l < 40 ? 10 : 15;
    const int meanCells = 2 * (300 + shape.longPercent + 2 * shape.truckPercent) / 100;
    shape.cars = Clamp(shape.width * shape.height * fill / 100 / meanCells, 4, 40);
    if (l < 12) shape.cars = Clamp(4 + l / 2, 4, 9);
    shape.borderWalls = l < 8 ? 0 : l < 30 ? random.Range(1, 4) : random.Range(0, replay ? 9 : 7);
    shape.obstacles = l < 20 ? 0 : l < 60 ? random.Range(0, 3) : random.Range(0, replay ? 7 : 5);
    shape.walkways = l < 30 ? 0 : l < 90 ? (l % 3 == 0 ? 1 : 0) : (l % 2 == 0 ? 1 + (replay && l % 6 == 0 ? 1 : 0) : 0);
    // Shifts: none at first, then now and then, then often; the replayed levels mix them all.
    if (l >= 40 && l < 100) shape.shifts = l % 5 == 0 ? 1 : 0;
    else if (l >= 100 && l < kReplayFrom) shape.shifts = l % 3 == 0 ? 1 + (l % 9 == 0 ? 1 : 0) : 0;
    else if (replay) shape.shifts = random.Range(0, 4) == 0 ? 0 : random.Range(1, 3) + (l % 10 == 0 ? 1 : 0);
    // The move limit's margin narrows as the levels go on.
    shape.slackPercent = l < kFirstLimitedLevel ? 50
                         : replay               ? Clamp(12 - (l - kReplayFrom) / 30, 0, 12)
                                                : 40 - (l - kFirstLimitedLevel) * 28 / (kReplayFrom - kFirstLimitedLevel);
    // Fewer cars free at the start as the levels go on.
    shape.tightenRounds = l < 10 ? 0 : l < 50 ? 1 : replay ? 4 : 2;
    // Every tenth level pushes a little harder, the one after it is a breather.
    if (l >= 10 && l % 10 == 0) shape.cars += 2;
    if (l >= 10 && l % 10 == 1) {
        shape.cars = std::max(4, shape.cars - 4);
        shape.shifts = 0;
    }
    return shape;
}

LevelShape BossShapeFor(int boss)
{
    // Boss challenge n is played after about 3n regular levels (the first one played is number 2).
    const int order = boss >= 2 ? boss : boss + kBossFiles;
    LevelShape shape = LevelShapeFor(std::min(kLevelFiles - 1, 3 * order + 10));
    shape.shifts = std::min(3, shape.shifts + (order >= 20 ? 1 : 0));
    shape.slackPercent = Clamp(25 - order / 8, 5, 25);
    if (IsGiantBoss(boss)) {
        // Giant: a big lot full of cars, against the clock.
        shape.width = std::min(14, shape.width + 2);
        shape.height = std::min(18, shape.height + 2);
        const int meanCells = 2 * (300 + shape.longPercent + 2 * shape.truckPercent) / 100;
        shape.cars = Clamp(shape.width * shape.height * 72 / 100 / meanCells, 8, 42);
        shape.shifts = std::min(shape.shifts, 1);
        shape.timed = true;
        shape.slackPercent = 10;
    }
    return shape;
}

RegularResult GenerateLevel(std::uint64_t seed, int level)
{
    if (level == 0) {
        RegularResult tutorial;
        tutorial.level = TutorialLevel();
        tutorial.fewest = 3;
        return tutorial;
    }
    Prng random(seed, kLevelStream, static_cast<std::uint64_t>(level));
    return BuildSolvable(random, LevelShapeFor(level), "Level " + std::to_string(level));
}

RegularResult GenerateBoss(std::uint64_t seed, int boss)
{
    Prng random(seed, kBossStream, static_cast<std::uint64_t>(boss));
    const std::string name = "Boss Challenge " + std::to_string(boss) + (IsGiantBoss(boss) ? " (giant)" : "");
    return BuildSolvable(random, BossShapeFor(boss), name);
}

GamePlay::LevelData TutorialLevel()
{
    // Laid out as the player sees it, then mirrored, because the first pass is played mirrored:
    // car 0 leaves to the left, car 1 (stopped by car 0 on its left) to the right, and car 2
    // (under car 1) upwards once car 1 has gone.
    Layout seen;
    seen.width = 8;
    seen.height = 10;
    seen.cars = {{Axis::X, 3, 6, 1}, {Axis::X, 3, 6, 4}, {Axis::Z, 3, 4, 2}};
    Layout written = seen;
    for (auto& car : written.cars) {
        const int along = car.axis == Axis::X ? seen.width : seen.height;
        const int cross = car.axis == Axis::X ? seen.height : seen.width;
        car.start = along - car.start - car.cells;
        car.lane = cross - car.lane - kCarCellsWide;
    }
    LevelShape shape;
    return LevelRecord(written, "Level 0 (tutorial)", MovesBase(3, shape));
}

}  // namespace levels
