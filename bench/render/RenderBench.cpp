// The renderer on the largest fixture board at 540 x 960, under the in-level screen: the
// CPU time of drawing one frame, and the draw calls and triangles it issues. Drawn offscreen
// on whatever GL ES 3 the machine has (llvmpipe on a server), so the "finished" numbers include
// the rasteriser's work on the CPU as well.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <time.h>

#include <map>
#include <memory>
#include <vector>

#include "assembly/HeadlessGame.h"
#include "assembly/ToolRun.h"
#include "platform/gl/DrawPlan.h"
#include "platform/gl/Frustum.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderList.h"
#include "platform/ui/DrawList.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

// The board built by the game itself, the in-level screen over it: shared by every benchmark.
class BoardScene {
public:
    static BoardScene& Get()
    {
        static BoardScene scene;
        return scene;
    }
    gl::Renderer* renderer() { return renderer_.get(); }
    // A renderer of its own for each quality level, over the same scene.
    // `withInterface` false: the 3D view alone.
    gl::Renderer* RendererAt(int level, bool withInterface = true)
    {
        auto& r = byLevel_[{level, withInterface}];
        if (!r && renderer_) {
            gl::RendererSettings settings;
            settings.drawInterface = withInterface;
            r = gl::Renderer::Create(settings, problem_);
            if (r) r->AdaptQuality(gl::QualityLadder(std::vector{gl::QualityLadder::DefaultLevels()[std::size_t(level)]}));
        }
        return r.get();
    }
    const std::string& problem() const { return problem_; }
    // One frame of play (pedestrians walk, the board's animations move).
    void Step() { game_.RunFor(1.f / 60.f); }

private:
    BoardScene()
    {
        context_ = gl::OffscreenContext::Create(problem_);
        if (!context_) return;
        GamePlay::BeginToolRun();
        renderer_ = gl::Renderer::Create({}, problem_);
        if (!renderer_) return;
        GamePlay::HeadlessGame::Options options;
        options.levelFile = VQ_LARGEST_BOARD;
        options.number = 575;  // as written
        if (!game_.Begin(options)) {
            problem_ = "the board was not built: " + game_.failure();
            renderer_.reset();
            return;
        }
        Screen::SetSize(kWidth, kHeight);
        game_.RunFor(2.f);  // the overlay gone, the board settled
        renderer_->Render(kWidth, kHeight);
    }
    ~BoardScene()
    {
        GamePlay::EndToolRun();
        byLevel_.clear();
        renderer_.reset();
    }

    std::unique_ptr<gl::OffscreenContext> context_;
    GamePlay::HeadlessGame game_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::map<std::pair<int, bool>, std::unique_ptr<gl::Renderer>> byLevel_;
    std::string problem_;
};

// CPU time of the whole process (the rasteriser's threads too): on a software renderer the
// truest measure of a frame's work, and one that a busy machine disturbs less than wall time.
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Report(benchmark::State& state, const gl::FrameStats& stats)
{
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mesh_draws"] = stats.meshDraws;
    state.counters["shadow_draws"] = stats.shadowDraws;
    state.counters["ui_draws"] = stats.uiDraws;
    state.counters["triangles"] = double(stats.triangles);
}

// What the renderer spends on the CPU to issue a frame (GL work is queued, not waited for).
void BM_RenderFrame(benchmark::State& state)
{
    auto* renderer = BoardScene::Get().renderer();
    if (!renderer) return state.SkipWithError(BoardScene::Get().problem().c_str());
    for (auto _ : state) {
        renderer->Render(kWidth, kHeight);
        state.PauseTiming();
        glFinish();  // the rasteriser's backlog is not this frame's CPU cost
        state.ResumeTiming();
    }
    Report(state, renderer->lastFrame());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The frame until its pixels are done: on llvmpipe this is the software rasteriser too.
void BM_RenderFrameFinished(benchmark::State& state)
{
    auto* renderer = BoardScene::Get().renderer();
    if (!renderer) return state.SkipWithError(BoardScene::Get().problem().c_str());
    for (auto _ : state) {
        renderer->Render(kWidth, kHeight);
        glFinish();
    }
    Report(state, renderer->lastFrame());
}
BENCHMARK(BM_RenderFrameFinished)->Unit(benchmark::kMillisecond);

// A finished frame while the game plays on between frames: what moves casts its shadow again
// each frame (the cached map of what stood still is copied under it).
void BM_RenderFrameWhilePlaying(benchmark::State& state)
{
    auto* renderer = BoardScene::Get().renderer();
    if (!renderer) return state.SkipWithError(BoardScene::Get().problem().c_str());
    for (auto _ : state) {
        state.PauseTiming();
        BoardScene::Get().Step();
        state.ResumeTiming();
        renderer->Render(kWidth, kHeight);
        glFinish();
    }
    Report(state, renderer->lastFrame());
    state.counters["shadow_rebuilds"] = renderer->lastFrame().shadowRebuilds;
}
BENCHMARK(BM_RenderFrameWhilePlaying)->Unit(benchmark::kMillisecond);

// A finished frame at each of the quality levels the window steps through (0: the full look),
// with the CPU time of all threads per frame.
void BM_RenderQualityLevel(benchmark::State& state)
{
    auto* renderer = BoardScene::Get().RendererAt(int(state.range(0)), state.range(1) != 0);
    if (!renderer) return state.SkipWithError(BoardScene::Get().problem().c_str());
    renderer->Render(kWidth, kHeight);  // buffers made outside the timing
    glFinish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        renderer->Render(kWidth, kHeight);
        glFinish();
    }
    state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations());
    state.SetLabel(renderer->quality()->current().name);
    Report(state, renderer->lastFrame());
}
// The second argument 0: without the interface, to tell the 3D view's share.
BENCHMARK(BM_RenderQualityLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(gl::QualityLadder::DefaultLevels().size()) - 1, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The same with the sun casting shadows (a shadow-map pass over the casters).
void BM_RenderFrameWithShadows(benchmark::State& state)
{
    auto* renderer = BoardScene::Get().renderer();
    if (!renderer) return state.SkipWithError(BoardScene::Get().problem().c_str());
    std::vector<Light*> changed;
    for (Light* light : FindObjectsOfType<Light>())
        if (light->type == LightType::Directional && !light->castShadows) {
            light->castShadows = true;
            changed.push_back(light);
        }
    for (auto _ : state) {
        renderer->Render(kWidth, kHeight);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Report(state, renderer->lastFrame());
    for (Light* light : changed) light->castShadows = false;
}
BENCHMARK(BM_RenderFrameWithShadows)->Unit(benchmark::kMillisecond);

// The CPU stages alone: gathering the scene's draw list and working out the batches.
void BM_CollectAndPlan(benchmark::State& state)
{
    if (!BoardScene::Get().renderer()) return state.SkipWithError(BoardScene::Get().problem().c_str());
    Camera* camera = Camera::main();
    if (!camera) return state.SkipWithError("no camera");
    for (auto _ : state) {
        const RenderList list = RenderList::Collect(*camera);
        const gl::Frustum frustum(list.projection * list.view);
        benchmark::DoNotOptimize(gl::DrawPlan::Make(list, &frustum));
    }
}
BENCHMARK(BM_CollectAndPlan)->Unit(benchmark::kMicrosecond);

void BM_InterfaceDrawList(benchmark::State& state)
{
    if (!BoardScene::Get().renderer()) return state.SkipWithError(BoardScene::Get().problem().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(ui::BuildDrawList());
}
BENCHMARK(BM_InterfaceDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
