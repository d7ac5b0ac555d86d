// The level tools' speed: proving every committed file with its shortest solution, solving and
// measuring single boards, and making them. Reads the files from the content folder
// (VQ_CONTENT_DIR or ./content).
#include <benchmark/benchmark.h>

#include "platform/resources/Resources.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Hints.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelSet.h"
#include "tools/levels/Measures.h"
#include "tools/levels/RegularGenerator.h"
#include "tools/levels/Solver.h"
#include "tools/levels/UnblockGenerator.h"

namespace {

using namespace levels;

// Every file parsed, solved, its shortest solution replayed and its rules checked, on 2 threads.
void BM_ProveAllFiles(benchmark::State& state)
{
    CheckOptions options;
    options.content = engine::Resources::Root();
    options.threads = static_cast<int>(state.range(0));
    std::size_t problems = 0;
    for (auto _ : state) problems = CheckLevels(options).problems.size();
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ProveAllFiles)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// The unblock challenge with the longest hint list (the last of the chain, some forty moves): the
// player's slides, searched and confirmed by the rays, and the shortest hint list, each on its own.
LevelFile HardestUnblock()
{
    LevelFile hardest;
    std::size_t most = 0;
    for (int number = 0; number < FileCount(Mode::UnblockChallenge); ++number) {
        LevelFile file = ReadLevelFile(LevelFilePath(engine::Resources::Root(), Mode::UnblockChallenge, number),
                                       Mode::UnblockChallenge, number);
        if (file.ok() && file.challenge->hintDataList.size() > most) {
            most = file.challenge->hintDataList.size();
            hardest = file;
        }
    }
    return hardest;
}

void BM_SolveHardestUnblockSlides(benchmark::State& state)
{
    const LevelFile file = HardestUnblock();
    if (!file.ok()) {
        state.SkipWithError("no unblock challenge files");
        return;
    }
    const Board board = PlayedBoard(file);
    GridSolution slides;
    for (auto _ : state) slides = SolveUnblockSlides(board);
    if (!slides.solution.solved()) state.SkipWithError("the hardest unblock challenge does not solve");
    state.counters["number"] = file.number;
    state.counters["slides"] = slides.solution.moves;
    state.counters["states"] = slides.solution.states;
}
BENCHMARK(BM_SolveHardestUnblockSlides)->Unit(benchmark::kMillisecond);

void BM_PlanHardestUnblockHints(benchmark::State& state)
{
    const LevelFile file = HardestUnblock();
    if (!file.ok()) {
        state.SkipWithError("no unblock challenge files");
        return;
    }
    const Board board = PlayedBoard(file);
    HintPlan plan;
    for (auto _ : state) plan = PlanHints(board);
    if (!plan.solved()) state.SkipWithError("the hardest unblock challenge has no hint list");
    state.counters["number"] = file.number;
    state.counters["hints"] = static_cast<double>(plan.steps.size());
    state.counters["states"] = plan.states;
}
BENCHMARK(BM_PlanHardestUnblockHints)->Unit(benchmark::kMillisecond);

// The regular level with the most cars, cleared by the fast search.
void BM_SolveLargestLevel(benchmark::State& state)
{
    LevelFile largest;
    for (int number = 0; number < FileCount(Mode::Level); ++number) {
        LevelFile file = ReadLevelFile(LevelFilePath(engine::Resources::Root(), Mode::Level, number), Mode::Level, number);
        if (file.ok() && (!largest.level || file.level->CarData.size() > largest.level->CarData.size())) largest = file;
    }
    if (!largest.level) {
        state.SkipWithError("no level files");
        return;
    }
    const Board board = PlayedBoard(largest);
    int moves = 0;
    for (auto _ : state) moves = Solve(board).moves;
    state.counters["number"] = largest.number;
    state.counters["moves"] = moves;
}
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMillisecond);

// A spike: every 25th level holds a double queue of six shuffles. Solved, measured as the report
// measures it (every first swipe followed to the end, every reachable position counted), and made.
LevelFile SpikeLevel()
{
    constexpr int kSpike = 50;
    return ReadLevelFile(LevelFilePath(engine::Resources::Root(), Mode::Level, kSpike), Mode::Level, kSpike);
}

void BM_SolveSpikeLevel(benchmark::State& state)
{
    const LevelFile file = SpikeLevel();
    if (!file.ok()) {
        state.SkipWithError("no level files");
        return;
    }
    const Board board = PlayedBoard(file);
    Solution solution;
    for (auto _ : state) solution = Solve(board);
    state.counters["shuffles"] = solution.moves - static_cast<int>(board.cars.size());
    state.counters["states"] = solution.states;
}
BENCHMARK(BM_SolveSpikeLevel)->Unit(benchmark::kMillisecond);

void BM_MeasureSpikeLevel(benchmark::State& state)
{
    const LevelFile file = SpikeLevel();
    if (!file.ok()) {
        state.SkipWithError("no level files");
        return;
    }
    LevelMeasures measures;
    for (auto _ : state) measures = MeasureFile(file, MeasureDepth::Everything);
    state.counters["traps"] = measures.traps;
    state.counters["reachable"] = measures.reachable;
}
BENCHMARK(BM_MeasureSpikeLevel)->Unit(benchmark::kMillisecond);

void BM_GenerateSpikeLevel(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(GenerateLevel(kDefaultSeed, 50));
}
BENCHMARK(BM_GenerateSpikeLevel)->Unit(benchmark::kMillisecond);

void BM_GenerateLevel(benchmark::State& state)
{
    int number = 0;
    for (auto _ : state) benchmark::DoNotOptimize(GenerateLevel(kDefaultSeed, 250 + number++ % 300));
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

// One search for an unblock challenge: an early one, one from the long middle of the chain, and
// a fiftieth.
void BM_ClimbUnblock(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(UnblockClimb(kDefaultSeed, static_cast<int>(state.range(0)), 0));
}
BENCHMARK(BM_ClimbUnblock)->Arg(5)->Arg(255)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
