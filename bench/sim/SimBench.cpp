// The simulation's speed, headless: one frame of a board in play, one free-path check, building a
// board and swapping scenes, and how both grow with the number of cars. Reads the content folder
// of this build (VQ_CONTENT_DIR overrides it).
//
// Each frame (or check, or build) is timed on its own (manual time); a figure is the mean, and the
// median counter the median, which a busy machine's pauses move least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "assembly/HeadlessGame.h"
#include "assembly/ToolRun.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/assets/Assets.h"
#include "platform/core/ProcessMemory.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "play/VehicleController.h"
#include "play/VehicleMovementCheck.h"
#include "tools/levels/LevelFiles.h"
#include "tools/replay/LevelReplay.h"

namespace {

using GamePlay::HeadlessGame;
using GamePlay::VehicleController;

constexpr float kFrame = 1.f / 60.f;
// The largest board named when these figures were first taken, and the largest shipped board
// with pedestrians.
constexpr int kLargestBoard = 315;
constexpr int kLargestWithWalkers = 390;

// The steady clock: reading it costs some 20 ns, where the thread's CPU clock is a system call
// that would weigh on a 10 us frame.
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The timed section, in seconds.
template <class F>
double Timed(F&& f)
{
    const double begin = Seconds();
    f();
    return Seconds() - begin;
}

// A synthetic board: `cars` vertical cars of three cells in columns, a cell apart lengthwise, on
// a lot just large enough for them. Written once per size into the temporary folder.
std::string SyntheticBoard(int cars)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(cars * 1.2)));
    const int rows = (cars + columns - 1) / columns;
    const int sx = columns * 2, sz = rows * 4;
    const auto path = std::filesystem::temp_directory_path() / ("vornique-bench-" + std::to_string(cars) + "-cars.json");
    std::ofstream out(path);
    out << R"({"Name":"Synthetic )" << cars << R"(","PlaneScale":{"x":)" << sx << R"(,"y":1,"z":)" << sz << R"(},"CarData":[)";
    for (int i = 0; i < cars; ++i) {
        const int column = i % columns, row = i / columns;
        const int x = -sx * 5 + 10 + 20 * column, z = -sz * 5 + 15 + 40 * row;
        out << (i ? "," : "") << R"({"Position":{"x":)" << x << R"(,"y":0,"z":)" << z << R"(},"Scale":{"x":2,"y":1,"z":3}})";
    }
    out << R"(],"CarId":[)";
    for (int i = 0; i < cars; ++i) out << (i ? "," : "") << i % 10;
    out << R"(],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":999})";
    return path.string();
}

HeadlessGame::Options ShippedLevel(int number)
{
    HeadlessGame::Options options;
    options.number = number;
    return options;
}

HeadlessGame::Options Synthetic(int cars)
{
    HeadlessGame::Options options;
    options.levelFile = SyntheticBoard(cars);
    options.number = 575;  // played as written
    return options;
}

// Swipes for a shipped level: its shortest solution, as the replay plays it.
std::vector<levels::ScriptSwipe> SolutionOf(int number)
{
    const auto path = levels::LevelFilePath(engine::Resources::Root(), levels::Mode::Level, number);
    const levels::ReplayPlan plan =
        levels::PlanReplay(levels::ReadLevelFile(path, levels::Mode::Level, number), levels::ReplayWay::Slides);
    return plan.swipes;
}

// A board in play: a swipe every `pace` seconds (the solution's, or random ones on a synthetic
// board), so several cars slide and drive at once, bump and show their reactions. The board is
// built again when it has ended.
class BoardInPlay {
public:
    // With random swipes the board is built again once fewer than `keep` cars are left, so the
    // figures stay those of a board of about its full size.
    BoardInPlay(HeadlessGame::Options options, std::vector<levels::ScriptSwipe> solution, float pace = 0.4f, std::size_t keep = 0)
        : options_(std::move(options)), solution_(std::move(solution)), pace_(pace), keep_(keep)
    {
        Restart();
    }
    ~BoardInPlay()
    {
        game_.reset();
        GamePlay::EndToolRun();
    }

    // One frame in play; its CPU seconds.
    double Frame()
    {
        if (!InPlay()) Restart();
        QueueInput();
        const double seconds = Timed([] { engine::Engine::Get().Frame(kFrame); });
        ++frame_;
        return seconds;
    }

    HeadlessGame& game() { return *game_; }

private:
    bool InPlay() const
    {
        if (!game_->Game().isGameStart) return false;
        // The solution played out and every car settled: nothing more happens on this board.
        if (solution_.empty()) return frame_ < 60 * 60 && game_->Cars().size() >= keep_;
        return next_ < solution_.size() || AnyMoving();
    }

    bool AnyMoving() const
    {
        for (VehicleController* car : game_->Cars())
            if (car->Is_Moving_In_Field() || car->Get_Current_CarState() != VehicleController::CarState::OnField) return true;
        return false;
    }

    void Restart()
    {
        game_.reset();
        GamePlay::EndToolRun();
        GamePlay::BeginToolRun();
        game_ = std::make_unique<HeadlessGame>();
        if (!game_->Begin(options_)) std::fprintf(stderr, "board not built: %s\n", game_->failure().c_str());
        next_ = 0;
        frame_ = 0;
        pendingUp_.reset();
    }

    // A swipe is the pointer down in one frame and the move and lift in the next, as a drag.
    void QueueInput()
    {
        if (pendingUp_) {
            engine::Input::QueuePointerMove(*pendingUp_);
            engine::Input::QueuePointerUp(*pendingUp_);
            pendingUp_.reset();
            return;
        }
        if (frame_ % static_cast<int>(pace_ / kFrame) != 0) return;
        std::string car;
        GamePlay::SwipeDirection direction;
        if (!solution_.empty()) {
            if (next_ >= solution_.size()) return;
            car = std::to_string(solution_[next_].car);
            direction = levels::GameDirection(solution_[next_].direction);
            ++next_;
        } else {
            const auto cars = game_->Cars();
            if (cars.empty()) return;
            car = cars[random_() % cars.size()]->gameObject().name();
            direction = static_cast<GamePlay::SwipeDirection>(1 + random_() % 4);
        }
        const auto at = game_->ScreenPoint(car);
        if (!at) return;
        engine::Vec2 delta{0.f};
        switch (direction) {
        case GamePlay::SwipeDirection::Left: delta = {-90, 0}; break;
        case GamePlay::SwipeDirection::Right: delta = {90, 0}; break;
        case GamePlay::SwipeDirection::Up: delta = {0, 90}; break;
        case GamePlay::SwipeDirection::Down: delta = {0, -90}; break;
        case GamePlay::SwipeDirection::None: break;
        }
        engine::Input::QueuePointerDown(*at);
        pendingUp_ = *at + delta;
    }

    HeadlessGame::Options options_;
    std::vector<levels::ScriptSwipe> solution_;
    float pace_;
    std::size_t keep_;
    std::unique_ptr<HeadlessGame> game_;
    std::size_t next_ = 0;
    int frame_ = 0;
    std::optional<engine::Vec2> pendingUp_;
    std::mt19937 random_{7};
};

void ReportFrames(benchmark::State& state, const std::vector<double>& frames)
{
    state.counters["median_us"] = Median(frames) * 1e6;
    state.counters["frames"] = static_cast<double>(frames.size());
}

void RunFrames(benchmark::State& state, BoardInPlay& board)
{
    std::vector<double> frames;
    for (auto _ : state) {
        const double seconds = board.Frame();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    ReportFrames(state, frames);
}

// One frame of the largest board mid-play: cars sliding and driving, reactions showing.
void BM_FrameLargestBoard(benchmark::State& state)
{
    GamePlay::BeginToolRun();
    BoardInPlay board(ShippedLevel(kLargestBoard), SolutionOf(kLargestBoard));
    RunFrames(state, board);
}
BENCHMARK(BM_FrameLargestBoard)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same with pedestrians walking on the lot.
void BM_FrameBoardWithWalkers(benchmark::State& state)
{
    GamePlay::BeginToolRun();
    BoardInPlay board(ShippedLevel(kLargestWithWalkers), SolutionOf(kLargestWithWalkers));
    RunFrames(state, board);
}
BENCHMARK(BM_FrameBoardWithWalkers)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The fixed cost: the largest board's scene, screen and roads with every car taken away.
void BM_FrameWithoutCars(benchmark::State& state)
{
    GamePlay::BeginToolRun();
    {
        HeadlessGame game;
        game.Begin(ShippedLevel(kLargestBoard));
        for (VehicleController* car : game.Cars()) engine::DestroyImmediate(&car->gameObject());
        game.Frames(2);
        std::vector<double> frames;
        for (auto _ : state) {
            const double seconds = Timed([] { engine::Engine::Get().Frame(kFrame); });
            state.SetIterationTime(seconds);
            frames.push_back(seconds);
        }
        ReportFrames(state, frames);
        state.counters["objects"] = static_cast<double>(engine::Engine::Get().objects().size());
    }
    GamePlay::EndToolRun();
}
BENCHMARK(BM_FrameWithoutCars)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One free-path check of a swiped car (its three rays) on the largest board, each car in turn.
// Arg 1: another car has moved since the last check, as in play.
void BM_FreePathCheck(benchmark::State& state)
{
    const bool carMoved = state.range(0) != 0;
    GamePlay::BeginToolRun();
    {
        HeadlessGame game;
        game.Begin(ShippedLevel(kLargestBoard));
        game.Frames(2);
        const auto cars = game.Cars();
        std::size_t next = 0;
        std::vector<double> checks;
        for (auto _ : state) {
            VehicleController& car = *cars[next % cars.size()];
            VehicleController& other = *cars[(next + 1) % cars.size()];
            ++next;
            const auto keep = car._currentCarState;
            const int layer = car.gameObject().layer();
            if (carMoved) other.transform().SetPosition(other.transform().position());
            const double seconds = Timed([&] {
                car.gameObject().SetLayer(engine::Layers::IgnoreRaycast);
                if (car.Get_CurrentOrientation() == GamePlay::VehicleOrientation::Verticle)
                    car._vehicleMovementCheck->Check_For_UpDown_Movement({0, 0, 1});
                else car._vehicleMovementCheck->Check_For_LeftRight_Movement({1, 0, 0});
            });
            car.gameObject().SetLayer(layer);
            car._currentCarState = keep;
            state.SetIterationTime(seconds);
            checks.push_back(seconds);
        }
        state.counters["median_us"] = Median(checks) * 1e6;
        state.counters["colliders"] = static_cast<double>(engine::Physics::world().colliderCount());
    }
    GamePlay::EndToolRun();
}
BENCHMARK(BM_FreePathCheck)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every template the catalogue knows that is loaded now.
int LoadedTemplates() { return engine::Assets::LoadedCount(); }

// Building a board: the CPU of the scene load and of every frame until the board is ready, first
// after an engine reset (the spawner carrier made anew) and then for the next board (the scene
// loaded again, as a retry or the next level does). The designed waits are frames with nothing to
// do; the figure counts only their CPU. Arg: the level, or minus the cars of a synthetic board.
struct Construction {
    double cpu = 0;   // seconds, scene load and frames until ready
    double work = 0;  // the same less what as many frames of the ready board cost
    double swap = 0;  // seconds, the scene load alone (old board destroyed, new scene built)
    int frames = 0;
    int templatesAfter = 0;      // loaded templates once the board is ready
    int templatesAfterSwap = 0;  // and just after the old board went
};

// The scene loaded again over a ready board, and the frames until the new board is ready.
Construction BuildNext(const std::string& scene)
{
    Construction c;
    c.swap = Timed([&] { engine::Engine::Get().LoadSceneNow(scene); });
    c.templatesAfterSwap = LoadedTemplates();
    c.cpu = c.swap;
    while (!(GamePlay::LevelGenerator::Instance() && GamePlay::LevelGenerator::Instance()->boardReady) && c.frames < 600) {
        c.cpu += Timed([] { engine::Engine::Get().Frame(kFrame); });
        ++c.frames;
    }
    c.templatesAfter = LoadedTemplates();
    double idle = 0;
    for (int i = 0; i < c.frames; ++i) idle += Timed([] { engine::Engine::Get().Frame(kFrame); });
    c.work = c.cpu - idle;
    return c;
}

HeadlessGame::Options OptionsFor(std::int64_t arg)
{
    return arg < 0 ? Synthetic(static_cast<int>(-arg)) : ShippedLevel(static_cast<int>(arg));
}

void BM_BuildFirstBoard(benchmark::State& state)
{
    const auto options = OptionsFor(state.range(0));
    std::vector<double> cpu;
    for (auto _ : state) {
        GamePlay::BeginToolRun();
        double seconds = 0;
        {
            // The managers and the first frame come before the board, and are not part of it.
            HeadlessGame game;
            game.Prepare(options);
            seconds = Timed([&] { game.BuildBoard(options); });
        }
        GamePlay::EndToolRun();
        state.SetIterationTime(seconds);
        cpu.push_back(seconds);
    }
    state.counters["median_ms"] = Median(cpu) * 1e3;
}
BENCHMARK(BM_BuildFirstBoard)->Arg(kLargestBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The next board: the environment scene loaded again over a board that was ready.
void BM_BuildNextBoard(benchmark::State& state)
{
    const auto options = OptionsFor(state.range(0));
    GamePlay::BeginToolRun();
    {
        HeadlessGame game;
        game.Begin(options);
        const std::string scene = engine::Engine::Get().activeSceneName();
        std::vector<double> cpu, swap, work;
        int frames = 0, templates = 0, templatesMost = 0, swapMost = 0;
        for (auto _ : state) {
            const Construction c = BuildNext(scene);
            state.SetIterationTime(c.cpu);
            cpu.push_back(c.cpu);
            swap.push_back(c.swap);
            work.push_back(c.work);
            frames = c.frames;
            templates = c.templatesAfter;
            templatesMost = std::max(templatesMost, c.templatesAfter);
            swapMost = std::max(swapMost, c.templatesAfterSwap);
        }
        state.counters["median_ms"] = Median(cpu) * 1e3;
        state.counters["swap_median_ms"] = Median(swap) * 1e3;
        state.counters["work_median_ms"] = Median(work) * 1e3;
        state.counters["frames"] = frames;
        state.counters["templates"] = templates;
        state.counters["templates_most"] = templatesMost;
        state.counters["templates_after_swap_most"] = swapMost;
    }
    GamePlay::EndToolRun();
}
BENCHMARK(BM_BuildNextBoard)
    ->Arg(kLargestBoard)
    ->Arg(-10)
    ->Arg(-20)
    ->Arg(-40)
    ->Arg(-80)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// Growth: one frame of a synthetic board of `cars` cars in play (random swipes).
void BM_FrameSyntheticBoard(benchmark::State& state)
{
    GamePlay::BeginToolRun();
    const int cars = static_cast<int>(state.range(0));
    BoardInPlay board(Synthetic(cars), {}, 0.4f, static_cast<std::size_t>(cars * 8 / 10));
    RunFrames(state, board);
}
BENCHMARK(BM_FrameSyntheticBoard)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

namespace {

// Memory over many boards in one process: the regular levels from 1 on, each built and won by its
// shortest solution (as the replay plays them), resident memory taken after each board, and the
// assets still loaded once each board's engine is reset.
void BM_BoardsInOneProcess(benchmark::State& state)
{
    const int boards = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> resident;
        int won = 0, loadedAfterReset = 0;
        const double begin = Seconds();
        for (int number = 1; number <= boards; ++number) {
            GamePlay::BeginToolRun();
            const auto path = levels::LevelFilePath(engine::Resources::Root(), levels::Mode::Level, number);
            const auto plan =
                levels::PlanReplay(levels::ReadLevelFile(path, levels::Mode::Level, number), levels::ReplayWay::Slides);
            won += levels::PlayReplay(plan).won ? 1 : 0;
            loadedAfterReset = std::max(loadedAfterReset, engine::Assets::LoadedCount());
            resident.push_back(engine::ReadResidentMemory().megabytes);
        }
        state.SetIterationTime(Seconds() - begin);
        state.counters["won"] = won;
        state.counters["loaded_after_reset_most"] = loadedAfterReset;
        for (std::size_t at : {std::size_t{1}, std::size_t{50}, std::size_t{300}})
            if (resident.size() >= at) state.counters["rss_mb_" + std::to_string(at)] = resident[at - 1];
        if (resident.size() >= 300) state.counters["rss_300_over_50"] = resident[299] / resident[49];
    }
}
BENCHMARK(BM_BoardsInOneProcess)->Arg(300)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
