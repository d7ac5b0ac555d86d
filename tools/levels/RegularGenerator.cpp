#include "tools/levels/RegularGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/Prng.h"
#include "tools/levels/Search.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

constexpr std::uint64_t kLevelStream = 1;
constexpr std::uint64_t kBossStream = 2;
constexpr int kSolveLimit = 200'000;
constexpr int kCandidates = 40;
constexpr int kGapTries = 40;
constexpr int kBuildAttempts = 60;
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
          reserved_(static_cast<std::size_t>(height), 0u),
          ways_(static_cast<std::size_t>(height), 0u)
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
    // The ways out of the jams' cars: no wall, no walkway and no other jam may stand on them; the
    // cars laid out around the jams may, since they leave first.
    bool OnWay(CellPoint c) const { return ways_[static_cast<std::size_t>(c.z)] >> c.x & 1u; }
    void MarkWay(CellPoint c) { ways_[static_cast<std::size_t>(c.z)] |= 1u << c.x; }
    // Nothing stands here, no pedestrian walks here, and no jam needs it.
    bool Open(CellPoint c) const { return !Taken(c) && !Kept(c) && !Reserved(c) && !OnWay(c); }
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
            if (!Open(c)) return false;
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
    std::vector<CellPoint> Way(const CellCar& car, int sign) const { return WayCells(car, sign, layout_.width, layout_.height); }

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
    Rows taken_, kept_, reserved_, ways_;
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
        for (const auto& c : cells) free = free && lot.Open(c);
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
        for (const auto& cell : cells) free = free && cell.x < w - 1 && cell.z < h - 1 && lot.Open(cell);
        if (!free) continue;
        for (const auto& cell : cells) lot.AddBlock(cell);
        obstacles += static_cast<int>(cells.size());
    }
}

// Puts a jam down, turned and placed at random, where its cars, walls and room are free and each
// car's way out reaches the lot's edge past nothing that stays: no wall, no walkway, no other jam.
// Its cars join the lot's list in the jam's order. The jam as placed; none when it fits nowhere.
std::optional<Jam> PlaceJam(Prng& random, LotBuilder& lot, const Jam& jam)
{
    const int w = lot.layout().width, h = lot.layout().height;
    struct Try {
        int turn, x, z;
    };
    std::vector<Try> tries;
    for (int turn = 0; turn < 8; ++turn) {
        const bool swap = (turn & 4) != 0;
        const int boxW = swap ? jam.height : jam.width, boxH = swap ? jam.width : jam.height;
        for (int x = 0; x + boxW <= w; ++x)
            for (int z = 0; z + boxH <= h; ++z) tries.push_back({turn, x, z});
    }
    random.Shuffle(tries);
    for (const Try& at : tries) {
        Jam placed = Turned(jam, at.turn);
        for (auto& car : placed.cars) {
            car.car.lane += car.car.axis == Axis::X ? at.z : at.x;
            car.car.start += car.car.axis == Axis::X ? at.x : at.z;
        }
        for (auto* cells : {&placed.walls, &placed.room})
            for (auto& c : *cells) c = {c.x + at.x, c.z + at.z};
        std::vector<CellPoint> own = placed.walls;
        for (const auto& car : placed.cars)
            for (const auto& c : CarCells(car.car)) own.push_back(c);
        const auto mine = [&](CellPoint c) {
            return std::find(own.begin(), own.end(), c) != own.end() ||
                   std::find(placed.room.begin(), placed.room.end(), c) != placed.room.end();
        };
        bool ok = true;
        for (const auto& c : own) ok = ok && lot.Open(c);
        for (const auto& c : placed.room) ok = ok && lot.Open(c);
        std::vector<CellPoint> ways;
        for (const auto& car : placed.cars)
            for (const auto& c : WayCells(car.car, car.way, w, h))
                if (!mine(c)) {
                    ok = ok && !lot.Taken(c) && !lot.Kept(c) && !lot.Reserved(c);
                    ways.push_back(c);
                }
        if (!ok) continue;
        for (const auto& c : placed.walls) lot.AddBlock(c);
        for (const auto& c : placed.room) lot.Reserve(c);
        for (const auto& c : ways) lot.MarkWay(c);
        for (const auto& car : placed.cars) lot.AddCar(car.car);
        return placed;
    }
    return std::nullopt;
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
            for (int lane = 0; lane + kCarCellsWide <= cross; ++lane)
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
// lot still clears as before (every car but the jams' by leaves alone), taking the place that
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

// One try at a lot of the shape, as the solver finds it; no level when the jams found no room, the
// lot cannot be cleared, or it falls short of the shuffles or the trap the shape asks for.
std::optional<RegularResult> Build(Prng& random, const LevelShape& shape, const std::string& name)
{
    LotBuilder lot(shape.width, shape.height);
    std::optional<Swipe> trap;
    for (const Jam& jam : shape.jams) {
        const int first = static_cast<int>(lot.layout().cars.size());
        const auto placed = PlaceJam(random, lot, jam);
        if (!placed) return std::nullopt;
        if (placed->trap) trap = Swipe{first + placed->trap->car, placed->trap->sign};
    }
    PlaceWalkways(random, lot, shape);
    PlaceBlocks(random, lot, shape);
    PlaceCars(random, lot, shape);
    FillGaps(random, lot, shape);
    Tighten(random, lot, shape);

    // The solver has the last word on what the lot needs.
    SolveLimits limits;
    limits.maxStates = kSolveLimit;
    const Board board = BoardFromLevel(LevelRecord(lot.layout(), "", 0), Rotation::AsWritten);
    const Solution solution = Solve(board, limits);
    if (!solution.solved()) return std::nullopt;
    RegularResult result;
    result.fewest = solution.moves;
    result.shifts = solution.moves - static_cast<int>(lot.layout().cars.size());
    if (shape.jams.empty() ? result.shifts != 0 : result.shifts < shape.shifts()) return std::nullopt;
    if (trap) {
        // The trap must hold with every car around it: a swipe the player can make that leaves more
        // moves to go than before it, and still a way out.
        const Search search(board);
        const Positions start = StartPositions(board);
        const SlideResult slide = search.slider().Slide(start, trap->car, trap->sign);
        if (slide.Leaves() || !slide.Reliable() ||
            search.CrossesWalkway(*trap, start[static_cast<std::size_t>(trap->car)], slide))
            return std::nullopt;
        Positions after = start;
        after[static_cast<std::size_t>(trap->car)] = slide.position;
        const Solution rest = Solve(BoardAt(board, after), limits);
        if (!rest.solved() || rest.moves <= result.fewest) return std::nullopt;
        result.trap = true;
    }
    // The car list in a random order, so no index tells when a car leaves.
    auto& cars = lot.layout().cars;
    random.Shuffle(cars);
    result.level = LevelRecord(lot.layout(), name, MovesBase(result.fewest, shape));
    return result;
}

// Jams shut in for good by the cars around them, or made easier by them, are laid out again, from
// where the stream has got to.
RegularResult BuildToShape(Prng& random, const LevelShape& shape, const std::string& name)
{
    for (int attempt = 0; attempt < kBuildAttempts; ++attempt)
        if (auto result = Build(random, shape, name)) return *result;
    throw std::runtime_error(name + ": no lot of its shape came out as planned in " + std::to_string(kBuildAttempts) +
                             " attempts");
}

}  // namespace

int MovesBase(int fewest, const LevelShape& shape)
{
    int base = (fewest * (100 + shape.slackPercent) + 99) / 100;
    if (shape.timed) {
        while (std::ceil(static_cast<float>(base) * 2.6f) < kSecondsPerMove * static_cast<float>(fewest) + kSecondsToBegin)
            ++base;
    }
    return std::max(base, fewest);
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
    return BuildToShape(random, LevelShapeFor(level), "Level " + std::to_string(level));
}

RegularResult GenerateBoss(std::uint64_t seed, int boss)
{
    Prng random(seed, kBossStream, static_cast<std::uint64_t>(boss));
    const std::string name = "Boss Challenge " + std::to_string(boss) + (IsGiantBoss(boss) ? " (giant)" : "");
    return BuildToShape(random, BossShapeFor(boss), name);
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
