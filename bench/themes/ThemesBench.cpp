// The theme screen's costs on the CPU: painting one card picture from a theme's models, for
// each category (a tab paints its pictures the first time it shows them), and filling a tab's
// list with the cards' contents and looks.
#include <benchmark/benchmark.h>

#include "assembly/HeadlessGame.h"
#include "platform/resources/Resources.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeIcons.h"

namespace {

using namespace ThemeSelection;

void Content()
{
    static const bool registered = [] {
        engine::Resources::SetRoot(VQ_SHIPPED_CONTENT);
        GamePlay::HeadlessGame::RegisterContent();
        return true;
    }();
    (void)registered;
}

void BM_PaintThemePicture(benchmark::State& state)
{
    Content();
    const auto type = static_cast<ItemType>(state.range(0));
    const auto entry = ThemeCatalogue::GetItem(type, 2);
    if (!entry) {
        state.SkipWithError("no theme 2 in the catalogue");
        return;
    }
    for (auto _ : state) {
        ThemeIcons::Forget();
        benchmark::DoNotOptimize(ThemeIcons::SpriteFor(*entry));
    }
    state.SetLabel(ToString(type));
}
BENCHMARK(BM_PaintThemePicture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
