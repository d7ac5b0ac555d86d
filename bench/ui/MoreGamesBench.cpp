// What opening the more-games screen costs on the CPU: reading the stored list, and building one
// row (the screen builds one a frame, so a row must take a small part of one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include "ads/MoreGameAd_Manager.h"
#include "ads/MoreGamesScreen_Controller.h"

#include "platform/device/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/MoreGamesViews.h"
#include "screens/kit/CanvasSetup.h"

namespace {

using namespace engine;

// A reply as the service gives it: six games.
const char* kReply =
    R"({"url":"http://127.0.0.1:47800/promo/icons/","list":[)"
    R"({"nm":"Harbor Hop","ds":"Dock every boat before the tide turns.","ic":"harbor-hop.png","id":"com.vornique.harborhop"},)"
    R"({"nm":"Bloom Blocks","ds":"Slide the tiles, grow the garden.","ic":"bloom-blocks.png","id":"com.vornique.bloomblocks"},)"
    R"({"nm":"Tiny Train Tangle","ds":"Untangle the tracks, bring every train home.","ic":"tiny-train-tangle.png","id":"com.vornique.traintangle"},)"
    R"({"nm":"Cloud Bakery","ds":"Bake, stack and serve in the sky.","ic":"cloud-bakery.png","id":"com.vornique.cloudbakery"},)"
    R"({"nm":"Marble Meadow","ds":"Roll every marble through the meadow maze.","ic":"marble-meadow.png","id":"com.vornique.marblemeadow"},)"
    R"({"nm":"Paper Pilots","ds":"Fold, fly and land on the target.","ic":"paper-pilots.png","id":"com.vornique.paperpilots"}]})";

void BM_ReadTheStoredMoreGamesList(benchmark::State& state)
{
    Prefs::UseInMemory();
    Ads::MoreGameAd_Manager::Set_saved_MoreGamesAd_Data(kReply);
    std::size_t games = 0;
    for (auto _ : state) {
        const auto list = Ads::MoreGameAd_Manager::ProcessJson();
        games = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_ReadTheStoredMoreGamesList)->Unit(benchmark::kMicrosecond);

void BM_BuildAMoreGamesRow(benchmark::State& state)
{
    // The rows' icon loads keep to a folder of their own, not the player's.
    const auto folder = std::filesystem::temp_directory_path() / "vornique-bench-promo";
    DataFolder::Use(folder);
    Screen::SetSize(540, 960);
    Prefs::UseInMemory();
    auto& canvas = ui::CreateElement("Canvas");
    Screens::Kit::SetUpCanvas(canvas);
    auto& screen = ui::CreateElement("Screen", &canvas);
    auto& list = screen.gameObject().AddComponent<Ads::MoreGamesScreen_Controller>();
    Ads::MoreGameAd_Manager::Set_saved_MoreGamesAd_Data(kReply);
    list.ad_Games_Details_List = Ads::MoreGameAd_Manager::ProcessJson();
    auto& content = ui::CreateElement("Content", &screen);
    Screens::RegisterMoreGamesTemplates();
    Engine::Get().Frame(1.f / 60.f);
    for (auto _ : state) {
        GameObject* row = Instantiate(Ads::MoreGamesScreen_Controller::kRowTemplate, &content.transform());
        state.PauseTiming();
        DestroyImmediate(row);
        Engine::Get().Frame(0.f);  // frees what was destroyed; the icon load is cancelled with its row
        state.ResumeTiming();
    }
    Engine::Get().Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildAMoreGamesRow)->Unit(benchmark::kMicrosecond);

}  // namespace
