#include "tools/levels/UnblockGenerator.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/HintSpace.h"
#include "tools/levels/Hints.h"
#include "tools/levels/Layout.h"
#include "tools/levels/Prng.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

constexpr std::uint64_t kStream = 3;
constexpr int kMaxClimbs = 64;
constexpr int kSpaceLimit = 200'000;
constexpr int kSlideLimit = 300'000;
constexpr int kCarCells = 4;
constexpr int kTruckCells = 5;
constexpr int kMarked = 0;
constexpr int kStep = kCellsPerHintStep;
// A search that has not found a harder board for this many changes starts again from new cars.
constexpr int kStale = 700;
// One change in this many may make the board a move easier: it walks the search off a summit.
constexpr int kDrop = 20;

// A set of cars at its farthest arrangement, with both counts of moves from there.
struct Scored {
    Layout layout;
    int hints = -1;   // -1: no way out
    int slides = -1;  // -1: not searched, or the player's full slides cannot do it
    int reach() const { return std::min(hints, slides); }
    bool Beats(const Scored& other) const
    {
        return reach() != other.reach() ? reach() > other.reach() : hints + slides > other.hints + other.slides;
    }
};

bool Bounded(const UnblockTarget& target) { return target.slack > 0; }

// How far a reach is from what a challenge wants: short of the target counts double, and for a
// challenge with no bound the more the better.
int Miss(const UnblockTarget& target, int reach)
{
    if (!Bounded(target)) return -reach;
    return reach >= target.hints ? reach - target.hints : 2 * (target.hints - reach);
}

class Climber {
public:
    Climber(const UnblockTarget& target, Prng& random) : target_(target), random_(random) { limits_.maxStates = kSlideLimit; }

    Scored Climb()
    {
        Scored best, current = Score(FreshSet(), 0);
        if (Valid(current)) best = current;
        int stale = 0;
        for (int step = 0; step < target_.steps && best.reach() < target_.hints; ++step) {
            if (stale > kStale) {
                stale = 0;
                current = Score(FreshSet(), 0);
                if (Valid(current) && current.Beats(best)) best = current;
                continue;
            }
            ++stale;
            Layout next = current.layout;
            if (!Change(next)) continue;
            // Below this the change could not stay, so its player's slides need no search.
            const int now = Valid(current) ? current.reach() : 0;
            const int floor = std::max(1, now - 1);
            const Scored scored = Score(next, floor);
            if (!Valid(scored) || scored.reach() < floor) continue;
            if (scored.reach() < now && !random_.Chance(1, kDrop)) continue;
            if (scored.reach() > now) stale = 0;
            current = scored;
            if (current.Beats(best)) best = current;
        }
        return best;
    }

private:
    bool Valid(const Scored& scored) const
    {
        return scored.reach() > 0 && (!Bounded(target_) || scored.reach() <= target_.hints + target_.slack);
    }

    // The taken cells, row by row, of every car but one.
    std::array<unsigned, LineMasks::kMaxCells> Taken(const Layout& layout, int skip) const
    {
        std::array<unsigned, LineMasks::kMaxCells> rows{};
        for (std::size_t i = 0; i < layout.cars.size(); ++i)
            if (static_cast<int>(i) != skip)
                for (const auto& cell : CarCells(layout.cars[i])) rows[static_cast<std::size_t>(cell.z)] |= 1u << cell.x;
        return rows;
    }

    bool Fits(const Layout& layout, const CellCar& car, int skip) const
    {
        const int along = car.axis == Axis::X ? layout.width : layout.height;
        const int cross = car.axis == Axis::X ? layout.height : layout.width;
        if (car.start < 0 || car.start + car.cells > along || car.lane < 0 || car.lane + kCarCellsWide > cross) return false;
        // Only the marked car may ever reach the gap.
        if (skip != kMarked && car.axis == Axis::X && car.lane == markedLane_) return false;
        const auto rows = Taken(layout, skip);
        for (const auto& cell : CarCells(car))
            if (rows[static_cast<std::size_t>(cell.z)] >> cell.x & 1u) return false;
        return true;
    }

    int Length() { return target_.trucks && random_.Chance(1, 4) ? kTruckCells : kCarCells; }

    // Somewhere on the lot for a car of this axis and length, even cells only.
    void Place(CellCar& car, const Layout& layout)
    {
        const int along = car.axis == Axis::X ? layout.width : layout.height;
        const int cross = car.axis == Axis::X ? layout.height : layout.width;
        car.lane = kStep * random_.Range(0, cross / kStep);
        car.start = kStep * random_.Range(0, (along - car.cells) / kStep + 1);
    }

    CellCar RandomCar(const Layout& layout)
    {
        CellCar car;
        car.axis = random_.Chance(1, 2) ? Axis::Z : Axis::X;
        car.cells = Length();
        Place(car, layout);
        return car;
    }

    Layout FreshSet()
    {
        Layout layout;
        layout.width = target_.width;
        layout.height = target_.height;
        markedLane_ = kStep * (target_.height / (2 * kStep) - 1 + random_.Range(0, 2));
        layout.cars.push_back({Axis::X, kCarCells, markedLane_, kStep * random_.Range(0, 2)});
        const int wanted = random_.Range(target_.minCars, target_.maxCars + 1);
        for (int attempt = 0; attempt < 500 && static_cast<int>(layout.cars.size()) < wanted; ++attempt) {
            const CellCar car = RandomCar(layout);
            if (Fits(layout, car, -1)) layout.cars.push_back(car);
        }
        return layout;
    }

    // One car added, taken away, moved, nudged, turned or made the other length.
    bool Change(Layout& layout)
    {
        const int count = static_cast<int>(layout.cars.size());
        const int kind = random_.Range(0, 7);
        if (kind == 0) {
            if (count >= target_.maxCars) return false;
            const CellCar car = RandomCar(layout);
            if (!Fits(layout, car, -1)) return false;
            layout.cars.push_back(car);
            return true;
        }
        if (count < 2) return false;
        const int which = random_.Range(1, count);
        if (kind == 1) {
            if (count <= target_.minCars) return false;
            layout.cars.erase(layout.cars.begin() + which);
            return true;
        }
        CellCar car = layout.cars[static_cast<std::size_t>(which)];
        if (kind <= 3) {
            Place(car, layout);
        } else if (kind == 4) {
            (random_.Chance(1, 2) ? car.lane : car.start) += random_.Chance(1, 2) ? kStep : -kStep;
        } else if (kind == 5) {
            car.axis = car.axis == Axis::X ? Axis::Z : Axis::X;
            Place(car, layout);
        } else {
            if (!target_.trucks) return false;
            car.cells = car.cells == kCarCells ? kTruckCells : kCarCells;
        }
        if (!Fits(layout, car, which)) return false;
        layout.cars[static_cast<std::size_t>(which)] = car;
        return true;
    }

    // The set's farthest arrangement and its counts; the player's slides only from `floor` on.
    Scored Score(const Layout& layout, int floor)
    {
        Scored scored;
        scored.layout = layout;
        if (!space_.Explore(layout.Grid(), kMarked, kSpaceLimit) || space_.farthest() < 1) return scored;
        scored.hints = space_.farthest() + 1;
        const auto starts = space_.FarthestStarts(static_cast<unsigned>(random_.Range(0, 1 << 16)));
        for (std::size_t i = 0; i < starts.size(); ++i) scored.layout.cars[i].start = starts[i];
        if (scored.hints < floor) return scored;
        const GridSolution slides = SolveUnblockSlides(BoardFromUnblock(UnblockRecord(scored.layout, kMarked, {})), limits_);
        if (slides.solution.solved()) scored.slides = slides.solution.moves;
        return scored;
    }

    const UnblockTarget& target_;
    Prng& random_;
    SolveLimits limits_;
    HintSpace space_;
    int markedLane_ = 0;
};

// The layout turned upside down: the rows in the opposite order.
Layout FlipRows(Layout layout)
{
    for (auto& car : layout.cars) {
        if (car.axis == Axis::X) car.lane = layout.height - car.lane - kCarCellsWide;
        else car.start = layout.height - car.start - car.cells;
    }
    return layout;
}

// The player's full slides must free the marked car by the rays, and the hints must too.
std::optional<UnblockResult> Confirm(int number, const Layout& layout)
{
    const Board board = BoardFromUnblock(UnblockRecord(layout, kMarked, {}));
    SolveLimits limits;
    limits.maxStates = kSlideLimit;
    const GridSolution slides = SolveUnblockSlides(board, limits);
    if (!slides.solution.solved()) return std::nullopt;
    HintPlan plan = PlanHints(board, limits);
    if (!plan.solved()) return std::nullopt;
    UnblockResult result;
    result.number = number;
    result.slides = slides.solution.moves;
    result.hints = static_cast<int>(plan.steps.size());
    result.challenge = UnblockRecord(layout, kMarked, std::move(plan.steps));
    return result;
}

// Which cars stand where, whatever order the file lists them in.
std::string BoardKey(const GamePlay::UnblockCarChallengeData& challenge)
{
    std::vector<std::string> cars;
    for (const auto& car : challenge.CarData)
        cars.push_back(std::to_string(car.Position.x) + "," + std::to_string(car.Position.z) + "," + std::to_string(car.Scale.x) +
                       "," + std::to_string(car.Scale.z));
    std::sort(cars.begin(), cars.end());
    std::string key;
    for (const auto& car : cars) key += car + ";";
    return key;
}

}  // namespace

int UnblockPlayOrder(int number) { return number == 0 ? kUnblockFiles : number; }
int UnblockNumberOfOrder(int order) { return order % kUnblockFiles; }

UnblockTarget UnblockTargetFor(int number)
{
    const int order = UnblockPlayOrder(number);
    UnblockTarget target;
    if (order <= 10) {
        // Small lots and a few cars; the guided first challenge takes a handful of steps.
        target.width = 10;
        target.height = 10;
        target.trucks = false;
        target.minCars = order == 1 ? 5 : 6;
        target.maxCars = order == 1 ? 6 : 9;
        target.hints = order == 1 ? 4 : 4 + order * 4 / 10;
        target.slack = 1;
        return target;
    }
    // A rise that levels out high; every tenth challenge is a step harder and the one after it a
    // breather, every fiftieth a real test. Every hundredth and the last take the pool's boards,
    // the hardest the searches found, the last of the chain the hardest of them.
    const int rise = std::min(order, 150) - 10;
    int hints = 10 + rise * 10 / 140 + std::max(0, order - 150) / 80 + order % 3 / 2;
    if (order % 10 == 0) hints += 5;
    if (order % 10 == 1) hints -= 3;
    target.hints = hints;
    if (order % 50 == 0) {
        target.hints = 32;
        target.climbs = 2;
        target.steps = 20'000;
    }
    if (order % 100 == 0 || order == kUnblockFiles) {
        target.hints = 40;  // what the pool's searches are for; they stop at no bound
        target.slack = 0;
        target.climbs = 0;
        target.pooled = (kUnblockFiles - order + 99) / 100;
    }
    return target;
}

UnblockTarget UnblockPoolTarget()
{
    UnblockTarget target;
    target.hints = 99;
    target.slack = 0;
    target.climbs = kUnblockPool;
    target.steps = 60'000;
    return target;
}

namespace {

std::vector<UnblockResult> Climb(const UnblockTarget& target, Prng& random, int number)
{
    const Scored found = Climber(target, random).Climb();
    std::vector<UnblockResult> results;
    if (found.reach() < 1) return results;
    for (const Layout& layout : {found.layout, FlipRows(found.layout)})
        if (auto result = Confirm(number, layout)) results.push_back(std::move(*result));
    return results;
}

int Reach(const UnblockResult& result) { return std::min(result.slides, result.hints); }

}  // namespace

std::vector<UnblockResult> UnblockClimb(std::uint64_t seed, int number, int climb)
{
    Prng random(seed, kStream, static_cast<std::uint64_t>(UnblockPlayOrder(number) * kMaxClimbs + climb));
    return Climb(UnblockTargetFor(number), random, number);
}

std::vector<UnblockResult> UnblockPoolClimb(std::uint64_t seed, int climb)
{
    Prng random(seed, kStream, static_cast<std::uint64_t>((kUnblockFiles + 1) * kMaxClimbs + climb));
    return Climb(UnblockPoolTarget(), random, 0);
}

UnblockChoices UnblockChoicesOf(int number, const UnblockClimbs& own, const UnblockClimbs& pool)
{
    const UnblockTarget target = UnblockTargetFor(number);
    struct Option {
        const UnblockResult* result;
        bool standIn;
    };
    std::vector<Option> options;
    if (target.pooled < 0) {
        // Each search's own board first, nearest the target first; the upside-down ones after them.
        for (const auto& climb : own)
            for (std::size_t i = 0; i < climb.size(); ++i) options.push_back({&climb[i], i > 0});
        std::stable_sort(options.begin(), options.end(), [&](const Option& a, const Option& b) {
            if (a.standIn != b.standIn) return b.standIn;
            return Miss(target, Reach(*a.result)) < Miss(target, Reach(*b.result));
        });
    } else {
        // The pool's boards hardest first; this challenge's rank on, the harder ones are taken.
        // Searches from different cars often climb to the same summit: each board counts once.
        std::vector<const std::vector<UnblockResult>*> sorted, ranked;
        for (const auto& climb : pool)
            if (!climb.empty()) sorted.push_back(&climb);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
            const UnblockResult &x = a->front(), &y = b->front();
            return Reach(x) != Reach(y) ? Reach(x) > Reach(y) : x.slides + x.hints > y.slides + y.hints;
        });
        std::set<std::string> seen;
        for (const auto* climb : sorted) {
            if (seen.count(BoardKey(climb->front().challenge))) continue;
            for (const auto& result : *climb) seen.insert(BoardKey(result.challenge));
            ranked.push_back(climb);
        }
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t r = static_cast<std::size_t>(target.pooled); r < ranked.size(); ++r)
                if (static_cast<std::size_t>(pass) < ranked[r]->size())
                    options.push_back({&(*ranked[r])[static_cast<std::size_t>(pass)], pass > 0});
    }
    UnblockChoices choices;
    choices.number = number;
    for (const auto& option : options) {
        choices.options.push_back(*option.result);
        choices.options.back().number = number;
    }
    return choices;
}

std::vector<UnblockResult> ChooseUnblocks(const std::vector<UnblockChoices>& choices)
{
    std::set<std::string> boards;
    std::vector<UnblockResult> chosen;
    for (const auto& challenge : choices) {
        const UnblockResult* pick = nullptr;
        for (const auto& option : challenge.options)
            if (!boards.count(BoardKey(option.challenge))) {
                pick = &option;
                break;
            }
        if (!pick && !challenge.options.empty()) pick = &challenge.options.front();
        if (!pick) continue;
        boards.insert(BoardKey(pick->challenge));
        chosen.push_back(*pick);
    }
    return chosen;
}

UnblockResult GenerateUnblock(std::uint64_t seed, int number)
{
    UnblockClimbs pool;
    std::vector<UnblockChoices> choices;
    for (int order = 1; order <= UnblockPlayOrder(number); ++order) {
        const int at = UnblockNumberOfOrder(order);
        const UnblockTarget target = UnblockTargetFor(at);
        if (target.pooled >= 0 && pool.empty())
            for (int climb = 0; climb < kUnblockPool; ++climb) pool.push_back(UnblockPoolClimb(seed, climb));
        UnblockClimbs own;
        for (int climb = 0; climb < target.climbs; ++climb) own.push_back(UnblockClimb(seed, at, climb));
        choices.push_back(UnblockChoicesOf(at, own, pool));
    }
    for (auto& result : ChooseUnblocks(choices))
        if (result.number == number) return result;
    return {};
}

}  // namespace levels
