// The interface kit's costs on the CPU: painting all of its art (once, cold), and
// for a busy page (every icon and button state) the layout and draw list of a frame and the
// triangles the renderer makes from it, outlines and shadows included.
#include <benchmark/benchmark.h>

#include "platform/gl/FontLibrary.h"
#include "platform/gl/UiGeometry.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Art.h"
#include "screens/kit/CanvasSetup.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/SampleSheet.h"

namespace {

using namespace engine;

void BM_PaintAllInterfaceArt(benchmark::State& state)
{
    for (auto _ : state) Screens::Kit::PaintAllArt();  // the first call paints, cold
}
BENCHMARK(BM_PaintAllInterfaceArt)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sample sheet's first page: 24 icon buttons with captions and 12 word buttons.
struct Page {
    static Page& Get()
    {
        static Page page;
        return page;
    }
    Page()
    {
        Screen::SetSize(540, 960);
        canvas = &ui::CreateElement("Canvas");
        Screens::Kit::SetUpCanvas(*canvas);
        Screens::Kit::BuildSampleSheet(*canvas, 0);
        for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.f / 60.f);
    }
    // The page goes before the registries its objects were filed in.
    ~Page() { Engine::Get().Reset(); }
    ui::RectTransform* canvas = nullptr;
};

void BM_DrawListOfABusyPage(benchmark::State& state)
{
    Page::Get();
    std::size_t items = 0;
    for (auto _ : state) {
        const auto list = ui::BuildDrawList();
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_DrawListOfABusyPage)->Unit(benchmark::kMicrosecond);

void BM_TrianglesOfABusyPage(benchmark::State& state)
{
    Page::Get();
    static gl::FontLibrary fonts;
    const auto list = ui::BuildDrawList();
    std::vector<gl::UiVertex> out;
    for (auto _ : state) {
        out.clear();
        for (const ui::DrawItem& item : list) {
            if (item.kind == ui::DrawItem::Kind::Image) gl::ImageTriangles(item, out);
            if (item.kind == ui::DrawItem::Kind::Text) gl::TextTriangles(item, fonts, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["vertices"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TrianglesOfABusyPage)->Unit(benchmark::kMicrosecond);

void BM_BuildAPopupFrame(benchmark::State& state)
{
    Page& page = Page::Get();
    for (auto _ : state) {
        auto& root = ui::CreateElement("Popup", page.canvas);
        Screens::Kit::BuildPopupFrame(root.gameObject(), {.title = "Level Complete", .closeButton = true});
        DestroyImmediate(&root.gameObject());
        state.PauseTiming();
        Engine::Get().Frame(0.f);  // frees what was destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
