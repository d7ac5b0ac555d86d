// What the level-file bounds allow at their largest: reading and checking such a file, and the
// game building its board headless, beside the largest shipped level for comparison. Every count
// is at its bound at once: a 40 by 40 lot, 200 cars, 1000 walls, 200 points on the single path and
// 1000 on 100 grouped paths.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assembly/HeadlessGame.h"
#include "level/LevelBounds.h"
#include "level/LevelFile.h"
#include "level/LevelGenerator.h"
#include "platform/core/Log.h"
#include "platform/json/JsonWrite.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"

namespace {

using namespace GamePlay;
namespace fs = std::filesystem;

LevelData LargestRecord()
{
    using namespace Bounds;
    LevelData level;
    level.Name = "every bound at once";
    const float half = kMaxLotCells * 5;  // 200: the lot runs from -200 to 200 both ways
    level.PlaneScale = {kMaxLotCells, 1, kMaxLotCells};
    // Upright three-cell cars, two cells apart across and three along.
    for (int row = 0; level.CarData.size() < kMaxCars; ++row)
        for (int column = 0; column < 20 && level.CarData.size() < kMaxCars; ++column)
            level.CarData.push_back({{-190.f + 20.f * column, 0, -185.f + 30.f * row}, {2, 1, 3}});
    level.CarId.emplace();
    for (std::size_t i = 0; i < kMaxCars; ++i) level.CarId->push_back(static_cast<int>(i));
    // Walls all round, just outside the lot.
    for (std::size_t i = 0; i < kMaxWalls; ++i) {
        const float t = -half + 2 * half * static_cast<float>(i % 250) / 250;
        const float out = half + 5;
        switch (i / 250) {
        case 0: level.WallData.push_back({t, 0, -out}); break;
        case 1: level.WallData.push_back({out, 0, t}); break;
        case 2: level.WallData.push_back({-t, 0, out}); break;
        default: level.WallData.push_back({-out, 0, -t}); break;
        }
    }
    for (std::size_t i = 0; i < kMaxSinglePathPoints; ++i) level.MovingObstaclePath.push_back({-half + 2.f * i, 0, half + 5});
    level.MovingObstaclePathsCount.emplace();
    for (std::size_t path = 0; path < kMaxGroupedPaths; ++path) {
        const std::size_t points = kMaxGroupedPathPoints / kMaxGroupedPaths;
        for (std::size_t i = 0; i < points; ++i)
            level.MovingObstaclePaths.push_back({-half + 4.f * path, 0, -half - 5 + 0.5f * i});
        level.MovingObstaclePathsCount->push_back(static_cast<int>(points));
    }
    level.ChallengeTimeMultiplier = kMaxChallengeTimeMultiplier;
    return level;
}

fs::path WriteLargest()
{
    const fs::path file = fs::temp_directory_path() / ("vq-largest-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << engine::WriteJson(LargestRecord());
    return file;
}

void BM_ReadTheLargestFileTheBoundsAllow(benchmark::State& state)
{
    const std::string text = engine::WriteJson(LargestRecord());
    for (auto _ : state) {
        LevelData level;
        const std::string fault = ReadLevelText(text, level);
        if (!fault.empty()) state.SkipWithError(fault.c_str());
        benchmark::DoNotOptimize(level);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadTheLargestFileTheBoundsAllow)->Unit(benchmark::kMillisecond);

void Build(benchmark::State& state, const std::string& file)
{
    engine::Resources::SetRoot(VQ_CONTENT_DIR);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        engine::Prefs::UseInMemory();
        HeadlessGame::Options options;
        options.levelFile = file;
        options.number = 575;
        options.openScreen = false;
        bool built = false;
        {
            HeadlessGame game;
            built = game.Begin(options, 60.f);
            if (!built) state.SkipWithError(game.failure().c_str());
        }
        engine::Engine::Get().Reset();
        if (!built) break;
    }
}

// Includes the routine's own waits of game time, about a second and a half of frames.
void BM_BuildTheLargestBoardTheBoundsAllow(benchmark::State& state)
{
    const fs::path file = WriteLargest();
    Build(state, file.string());
    fs::remove(file);
}
BENCHMARK(BM_BuildTheLargestBoardTheBoundsAllow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildTheLargestShippedLevel(benchmark::State& state)
{
    Build(state, std::string(VQ_CONTENT_DIR) + "/Data/LevelData/Level574.json");
}
BENCHMARK(BM_BuildTheLargestShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
