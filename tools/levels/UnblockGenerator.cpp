#include "tools/levels/UnblockGenerator.h"

#include <algorithm>
#include <set>
#include <string>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Hints.h"
#include "tools/levels/HintSpace.h"
#include "tools/levels/Layout.h"
#include "tools/levels/Prng.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

constexpr std::uint64_t kStream = 3;
constexpr int kSpaceLimit = 80'000;
constexpr int kSlideLimit = 300'000;
constexpr int kCarCells = 4;
constexpr int kStandIns = 2;

struct Candidate {
    Layout layout;
    int marked = 0;
    int slides = 0;
    std::vector<GamePlay::HintData> steps;
};

// A random set of cars around a marked car with a row of its own.
Layout RandomCars(Prng& random, const UnblockTarget& target)
{
    Layout layout;
    layout.width = target.width;
    layout.height = target.height;
    std::vector<unsigned> rows(static_cast<std::size_t>(target.height), 0u);
    const auto place = [&](const CellCar& car) {
        for (const auto& cell : CarCells(car))
            if (cell.x >= target.width || cell.z >= target.height || (rows[static_cast<std::size_t>(cell.z)] >> cell.x & 1u)) return false;
        for (const auto& cell : CarCells(car)) rows[static_cast<std::size_t>(cell.z)] |= 1u << cell.x;
        layout.cars.push_back(car);
        return true;
    };
    const int step = kCellsPerHintStep;
    const int markedLane = step * (target.height / (2 * step) - 1 + random.Range(0, 2));
    place({Axis::X, kCarCells, markedLane, step * random.Range(0, 2)});
    const int wanted = random.Range(target.minCars, target.maxCars + 1);
    for (int attempt = 0; attempt < 2000 && static_cast<int>(layout.cars.size()) < wanted; ++attempt) {
        CellCar car;
        car.axis = random.Chance(11, 20) ? Axis::Z : Axis::X;
        car.cells = kCarCells;
        const int along = car.axis == Axis::X ? target.width : target.height;
        const int cross = car.axis == Axis::X ? target.height : target.width;
        car.lane = step * random.Range(0, cross / step);
        car.start = step * random.Range(0, (along - kCarCells) / step + 1);
        // Only the marked car may ever reach the gap.
        if (car.axis == Axis::X && car.lane == markedLane) continue;
        place(car);
    }
    return layout;
}

// Which cars stand where, whatever order the file lists them in.
std::string BoardKey(const GamePlay::UnblockCarChallengeData& challenge)
{
    std::vector<std::string> cars;
    for (const auto& car : challenge.CarData)
        cars.push_back(std::to_string(car.Position.x) + "," + std::to_string(car.Position.z) + "," + std::to_string(car.Scale.x) + "," + std::to_string(car.Scale.z));
    std::sort(cars.begin(), cars.end());
    std::string key;
    for (const auto& car : cars) key += car + ";";
    return key;
}

// The layout turned upside down: the rows in the opposite order.
Layout FlipRows(Layout layout)
{
    for (auto& car : layout.cars) {
        if (car.axis == Axis::X)
            car.lane = layout.height - car.lane - kCarCellsWide;
        else
            car.start = layout.height - car.start - car.cells;
    }
    return layout;
}

// The player's full slides must free the marked car by the rays, and the hints must too.
bool Confirm(Candidate& candidate)
{
    const Board board = BoardFromUnblock(UnblockRecord(candidate.layout, candidate.marked, {}));
    SolveLimits limits;
    limits.maxStates = kSlideLimit;
    const GridSolution slides = SolveUnblockSlides(board, limits);
    if (!slides.solution.solved()) return false;
    const HintPlan plan = PlanHints(board, limits);
    if (!plan.solved()) return false;
    candidate.slides = slides.solution.moves;
    candidate.steps = plan.steps;
    return true;
}

// Sets of cars to try for a target: twice as many as it takes on average to find a set that
// reaches it, which grows by about a quarter with every step of difficulty.
int Allowance(int hints)
{
    double sets = 2;
    for (int step = 4; step < hints; ++step) sets *= 1.29;
    return static_cast<int>(sets);
}

}  // namespace

int UnblockPlayOrder(int number) { return number == 0 ? kUnblockFiles : number; }
int UnblockNumberOfOrder(int order) { return order % kUnblockFiles; }

UnblockTarget UnblockTargetFor(int number)
{
    const int order = UnblockPlayOrder(number);
    UnblockTarget target;
    if (order == 1) {
        // The guided first challenge: a handful of cars, a handful of steps.
        target.width = 10;
        target.height = 10;
        target.minCars = 5;
        target.maxCars = 6;
        target.hints = 4;
        return target;
    }
    if (order <= 10) {
        target.width = 10;
        target.height = 10;
        target.minCars = 6;
        target.maxCars = 9;
        target.hints = 4 + order * 4 / 10;
        return target;
    }
    // A rise that levels out high; every tenth challenge is a step harder and the one after it a
    // breather, every fiftieth a real test, and the last of the chain the hardest of all.
    const int rise = std::min(order, 150) - 10;
    int hints = 9 + rise * 6 / 140 + order % 3 / 2;
    if (order % 10 == 0) hints += 4;
    if (order % 10 == 1) hints -= 3;
    if (order % 50 == 0) hints = 22;
    if (order == kUnblockFiles) hints = 26;
    target.hints = hints;
    return target;
}

int UnblockGroupOf(int number) { return (UnblockPlayOrder(number) - 1) / kUnblockGroup; }
int UnblockGroups() { return (kUnblockFiles + kUnblockGroup - 1) / kUnblockGroup; }

std::vector<UnblockChoices> UnblockGroupChoices(std::uint64_t seed, int group)
{
    Prng random(seed, kStream, static_cast<std::uint64_t>(group));
    std::vector<int> orders;
    for (int order = group * kUnblockGroup + 1; order <= std::min(kUnblockFiles, (group + 1) * kUnblockGroup); ++order)
        orders.push_back(order);

    // The hardest targets first: they are the ones a set rarely reaches.
    std::vector<int> byTarget = orders;
    std::stable_sort(byTarget.begin(), byTarget.end(), [](int a, int b) {
        return UnblockTargetFor(UnblockNumberOfOrder(a)).hints > UnblockTargetFor(UnblockNumberOfOrder(b)).hints;
    });
    int budget = 0;
    for (int order : orders) budget += Allowance(UnblockTargetFor(UnblockNumberOfOrder(order)).hints);

    std::vector<UnblockChoices> choices;
    for (int order : orders) choices.push_back({UnblockNumberOfOrder(order), {}});
    const auto slot = [&](int order) -> UnblockChoices& { return choices[static_cast<std::size_t>(order - orders.front())]; };

    // Each set serves one challenge at most: an open one whose target it meets, hardest first.
    // Sets that meet none are kept aside; the challenges still open at the end take the nearest of
    // them, and every challenge takes a couple more as stand-ins, should its first choice turn out
    // to be another challenge's board too.
    struct Spare {
        Candidate candidate;
        int reach;
    };
    std::vector<Spare> spares;
    const auto offer = [&](int order, const Candidate& found) {
        // Every other challenge is laid out upside down: sets of cars that two searches happen to
        // share still make two different boards.
        Candidate candidate = found;
        if (order % 2 == 1) candidate.layout = FlipRows(candidate.layout);
        if (!Confirm(candidate)) return false;
        UnblockResult result;
        result.number = UnblockNumberOfOrder(order);
        result.challenge = UnblockRecord(candidate.layout, candidate.marked, candidate.steps);
        result.slides = candidate.slides;
        result.hints = static_cast<int>(candidate.steps.size());
        slot(order).options.push_back(std::move(result));
        return true;
    };
    const auto isOpen = [&](int order) { return slot(order).options.empty(); };
    for (int attempt = 0; attempt < budget; ++attempt) {
        // The open challenges take turns, the hardest first.
        std::vector<int> open;
        for (int order : byTarget)
            if (isOpen(order)) open.push_back(order);
        if (open.empty()) break;
        const UnblockTarget shape = UnblockTargetFor(UnblockNumberOfOrder(open[static_cast<std::size_t>(attempt) % open.size()]));
        Candidate candidate;
        candidate.layout = RandomCars(random, shape);
        const HintSpace space = ExploreHintSpace(candidate.layout.Grid(), candidate.marked, kSpaceLimit);
        if (!space.complete) continue;
        std::vector<int> starts;
        const int distance = space.Farthest(starts, static_cast<unsigned>(random.Range(0, 1 << 16)));
        if (distance < 1) continue;
        for (std::size_t i = 0; i < candidate.layout.cars.size(); ++i) candidate.layout.cars[i].start = starts[i];
        const int reach = distance + 1;
        bool used = false;
        for (int order : open) {
            const UnblockTarget target = UnblockTargetFor(UnblockNumberOfOrder(order));
            if (target.width != shape.width || target.height != shape.height || reach < target.hints || reach > target.hints + 3) continue;
            used = offer(order, candidate);
            break;
        }
        if (!used) spares.push_back({candidate, reach});
    }
    for (int round = 0; round <= kStandIns; ++round)
        for (int order : byTarget) {
            if (round == 0 && !isOpen(order)) continue;
            const UnblockTarget target = UnblockTargetFor(UnblockNumberOfOrder(order));
            // Nearest first; short of the target counts as further off than past it.
            std::stable_sort(spares.begin(), spares.end(), [&](const Spare& a, const Spare& b) {
                const auto miss = [&](int reach) { return reach >= target.hints ? reach - target.hints : 2 * (target.hints - reach); };
                return miss(a.reach) < miss(b.reach);
            });
            for (std::size_t i = 0; i < spares.size(); ++i) {
                if (spares[i].candidate.layout.width != target.width || spares[i].candidate.layout.height != target.height) continue;
                const bool taken = offer(order, spares[i].candidate);
                spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
                if (taken) break;
                --i;
            }
        }
    return choices;
}

std::vector<UnblockResult> ChooseUnblocks(const std::vector<std::vector<UnblockChoices>>& groups)
{
    std::set<std::string> boards;
    std::vector<UnblockResult> chosen;
    for (const auto& group : groups)
        for (const auto& choices : group) {
            const UnblockResult* pick = nullptr;
            for (const auto& option : choices.options)
                if (!boards.count(BoardKey(option.challenge))) {
                    pick = &option;
                    break;
                }
            if (!pick && !choices.options.empty()) pick = &choices.options.front();
            if (!pick) continue;
            boards.insert(BoardKey(pick->challenge));
            chosen.push_back(*pick);
        }
    return chosen;
}

UnblockResult GenerateUnblock(std::uint64_t seed, int number)
{
    std::vector<std::vector<UnblockChoices>> groups;
    for (int group = 0; group <= UnblockGroupOf(number); ++group) groups.push_back(UnblockGroupChoices(seed, group));
    for (auto& result : ChooseUnblocks(groups))
        if (result.number == number) return result;
    return {};
}

}  // namespace levels
