// The more-games list against the cross-promotion service on a free loopback port: the daily
// fetch and what it keeps, the views with their icons from the cache, and every way the service
// can let the game down.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ads/AdView_Controller.h"
#include "ads/MoreGameAd_Manager.h"
#include "ads/MoreGamesScreen_Controller.h"
#include "ads/PromoGameRow.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "flow/SplashScreenController.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/net/Http.h"
#include "platform/net/ImageLoader.h"
#include "platform/resources/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "screens/kit/Readability.h"
#include "tests/screens/home/HomeFixture.h"
#include "tools/promo/PromoService.h"

namespace {

using Ads::MoreGameAd_Manager;
using Manager::PrefManager;
using promo::PromoFault;
namespace fs = std::filesystem;

class MoreGames : public home_testing::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        root = fs::path(::testing::TempDir()) /
               ("promo-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        ASSERT_TRUE(engine::DataFolder::Use(root / "data"));
        std::string error;
        auto games = promo::SisterGames::Load(engine::Resources::Root(), error);
        ASSERT_TRUE(games) << error;
        service = promo::PromoService::Start(std::move(*games), 0, error);
        ASSERT_TRUE(service) << error;
        // Noon on a fixed day, so "today" is one date for the whole test.
        engine::Time::SetNow(std::chrono::system_clock::from_time_t(1715342400));
    }
    void TearDown() override
    {
        HomeTest::TearDown();
        engine::Time::SetNow(std::nullopt);
        service.reset();
        other.reset();
        fs::remove_all(root);
    }
    void OnRoot(engine::GameObject& gameRoot) override
    {
        gameRoot.AddComponent<MoreGameAd_Manager>().ServiceURL = other ? other->serviceUrl() : service->serviceUrl();
        if (splash) {
            auto& screen = engine::GameObject::Create("Splash", &game->canvas->transform());
            screen.AddComponent<Manager::SplashScreenController>().showSeconds = 60.f;
            game->splashScreen = &screen;
        }
    }

    // Frames, letting the service answer between them; false when `done` still fails.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            if (!done()) engine::net::Http::WaitForActivity(20);
        }
        return done();
    }
    // One start of the game, run until its fetch, if any, has answered.
    void Start()
    {
        engine::Engine::Get().Reset();
        Launch();
        ASSERT_TRUE(RunUntil([] { return !MoreGameAd_Manager::inst->fetching(); }));
    }
    static std::string Stored() { return MoreGameAd_Manager::saved_MoreGamesAd_Data(); }
    static std::string StoredDay() { return PrefManager::GetString(MoreGameAd_Manager::moreGameOpenKey, ""); }
    static std::string Today() { return Manager::FormatDay(engine::Time::Now()); }
    static void NextDay() { engine::Time::AdvanceNow(std::chrono::hours(24)); }

    // Opens a view and waits until it is built and no icon is still on its way.
    std::vector<Ads::PromoGameRow*> OpenAndWait(Popup view)
    {
        game->Show_Popup(view, true);
        const auto built = [view] {
            return view == Popup::MoreGameScreen
                       ? Ads::MoreGamesScreen_Controller::inst && Ads::MoreGamesScreen_Controller::inst->built()
                       : Ads::AdView_Controller::inst && Ads::AdView_Controller::inst->built();
        };
        EXPECT_TRUE(RunUntil([&] { return built() && engine::net::ImageLoader::pendingCount() == 0; }));
        Frames(2);
        return TopPopup()->GetComponentsInChildren<Ads::PromoGameRow>();
    }
    std::vector<fs::path> FilesUnder(const fs::path& folder) const
    {
        std::vector<fs::path> files;
        if (fs::exists(folder))
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }
    fs::path IconFolder() const { return root / "data" / "..PromoIcons"; }

    fs::path root;
    std::unique_ptr<promo::PromoService> service;
    std::unique_ptr<promo::PromoService> other;  // when set, the game asks this one
    bool splash = false;
};

TEST_F(MoreGames, TheListIsFetchedOncePerDayAndKeptForTheScreen)
{
    Start();
    EXPECT_EQ(service->listRequests(), 1);
    EXPECT_EQ(service->lastAppId(), "com.vornique.parking");
    EXPECT_EQ(StoredDay(), Today());
    ASSERT_FALSE(Stored().empty());

    // The same day: neither a start nor the screen asks again.
    Start();
    const auto rows = OpenAndWait(Popup::MoreGameScreen);
    EXPECT_EQ(service->listRequests(), 1);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front()->gameName->text(), "Harbor Hop");
    for (const auto* row : rows) EXPECT_TRUE(row->hasIcon()) << row->thisGameName;
    for (const std::string& problem : Screens::Kit::ReadabilityProblems(*TopPopup())) ADD_FAILURE() << problem;

    NextDay();
    Start();
    EXPECT_EQ(service->listRequests(), 2);

    // Pointed at another service (the default run's has a new port every time), the game asks it
    // the same day: the stored reply's icon address names the old one.
    std::string error;
    auto games = promo::SisterGames::Load(engine::Resources::Root(), error);
    other = promo::PromoService::Start(std::move(*games), 0, error);
    ASSERT_TRUE(other) << error;
    Start();
    EXPECT_EQ(other->listRequests(), 1);
    EXPECT_NE(Stored().find(other->iconBase()), std::string::npos);
    Start();
    EXPECT_EQ(other->listRequests(), 1);
}

TEST_F(MoreGames, AnEmptyListKeepsTheOldOneAndCountsAsTheDaysFetch)
{
    Start();
    const std::string before = Stored();
    NextDay();
    service->SetFault(PromoFault::EmptyList);
    Start();
    EXPECT_EQ(service->listRequests(), 2);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(StoredDay(), Today());
    Start();
    EXPECT_EQ(service->listRequests(), 2) << "no second request that day";
    EXPECT_EQ(OpenAndWait(Popup::MoreGameScreen).size(), 6u);
}

TEST_F(MoreGames, WithoutTheServiceNothingIsKeptThePlayerIsToldAndTheNextStartTriesAgain)
{
    service->SetFault(PromoFault::Refuse);
    Start();
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(StoredDay().empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No Internet Connection!"});
    EXPECT_TRUE(OpenAndWait(Popup::MoreGameScreen).empty());
    EXPECT_TRUE(Find("Empty", TopPopup())) << "the screen says there is nothing to show";

    // During the splash the failure stays quiet.
    splash = true;
    Start();
    EXPECT_TRUE(Toasts().empty());

    service->SetFault(PromoFault::None);
    Start();
    EXPECT_EQ(service->listRequests(), 1);
    EXPECT_FALSE(Stored().empty());
}

// A refused connection, a service that never answers (the time-out runs on the game clock) and
// an HTTP error: the kept list stays, the day is not counted, the player is told once and the
// next start asks again.
TEST_F(MoreGames, AFetchThatFailsKeepsTheOldListTellsThePlayerAndIsTriedAgain)
{
    Start();
    const std::string kept = Stored();
    std::string keptDay = StoredDay();
    struct Case {
        PromoFault fault;
        const char* logged;
    };
    for (const Case c : {Case{PromoFault::Refuse, "Couldn't connect"}, Case{PromoFault::Delay, "timed out after 10 s"},
                         Case{PromoFault::ServerError, "HTTP status 500"}}) {
        SCOPED_TRACE(promo::ToString(c.fault));
        NextDay();
        service->SetFault(c.fault);
        const int asked = service->listRequests();
        log.Clear();
        engine::Engine::Get().Reset();
        Launch();
        if (c.fault == PromoFault::Delay) {
            ASSERT_TRUE(RunUntil([&] { return service->listRequests() == asked + 1; }));
            RunFor(MoreGameAd_Manager::kRequestSeconds - 0.5f);
            EXPECT_TRUE(MoreGameAd_Manager::inst->fetching()) << "no answer yet, no time-out yet";
            RunFor(1.f);
        }
        ASSERT_TRUE(RunUntil([] { return !MoreGameAd_Manager::inst->fetching(); }));
        EXPECT_EQ(Stored(), kept);
        EXPECT_EQ(StoredDay(), keptDay);
        EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.lines());
        EXPECT_EQ(Toasts(), std::vector<std::string>{"No Internet Connection!"});
        EXPECT_EQ(MoreGameAd_Manager::ProcessJson().size(), 6u) << "the kept list still shows";

        service->SetFault(PromoFault::None);
        const int before = service->listRequests();
        Start();
        EXPECT_EQ(service->listRequests(), before + 1) << "the next start asks again";
        EXPECT_EQ(StoredDay(), Today());
        EXPECT_EQ(Stored(), kept);
        keptDay = StoredDay();
    }
}

TEST_F(MoreGames, RepliesThatCannotBeKeptLeaveTheStoredListAlone)
{
    Start();
    const std::string kept = Stored();
    const std::string keptDay = StoredDay();
    for (PromoFault fault : {PromoFault::NotJson, PromoFault::NoUrl, PromoFault::NoList, PromoFault::Oversized}) {
        SCOPED_TRACE(promo::ToString(fault));
        NextDay();
        service->SetFault(fault);
        const int asked = service->listRequests();
        log.Clear();
        Start();
        EXPECT_EQ(service->listRequests(), asked + 1);
        EXPECT_EQ(Stored(), kept);
        EXPECT_EQ(StoredDay(), keptDay) << "a refused reply is not the day's fetch";
        EXPECT_EQ(log.Count("reply refused"), 1);
        EXPECT_TRUE(Toasts().empty()) << "the network was fine";
    }
    // A stored text that is no list any more (an older game wrote it) shows nothing, and says so.
    PrefManager::SetString(MoreGameAd_Manager::kJsonDataKey, "<html>");
    log.Clear();
    EXPECT_TRUE(MoreGameAd_Manager::ProcessJson().empty());
    EXPECT_EQ(log.Count("not readable"), 1);
}

TEST_F(MoreGames, TwoGamesWithOneIconShareOneCachedFile)
{
    service->SetFault(PromoFault::SharedIcon);
    Start();
    const auto rows = OpenAndWait(Popup::MoreGameScreen);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0]->thisGameName, rows[1]->thisGameName);
    for (const auto* row : rows) EXPECT_TRUE(row->hasIcon()) << row->thisGameName;
    EXPECT_EQ(FilesUnder(IconFolder()).size(), 5u);
    EXPECT_EQ(service->iconRequests(), 5);

    game->HideAllPopUp();
    OpenAndWait(Popup::MoreGameScreen);
    EXPECT_EQ(service->iconRequests(), 5) << "the second opening shows the cached icons";
}

TEST_F(MoreGames, HostileNamesStayInTheCacheFolderAndHostileIdsNeverReachTheStore)
{
    service->SetFault(PromoFault::HostileIcons);
    Start();
    const auto rows = OpenAndWait(Popup::MoreGameScreen);
    ASSERT_EQ(rows.size(), 6u);
    // Each name is asked for and kept safely; the service itself cannot route the one holding a
    // line break, so that icon alone stays missing.
    int shown = 0;
    for (const auto* row : rows) shown += row->hasIcon();
    EXPECT_EQ(shown, 5);
    const auto files = FilesUnder(root);
    EXPECT_FALSE(files.empty());
    for (const fs::path& file : files) EXPECT_EQ(file.parent_path(), IconFolder()) << file;

    NextDay();
    service->SetFault(PromoFault::HostileIds);
    log.Clear();
    Start();
    EXPECT_TRUE(MoreGameAd_Manager::ProcessJson().empty()) << "no game with a hostile id is listed";
    EXPECT_GE(log.Count("left out"), 1);
    EXPECT_TRUE(OpenAndWait(Popup::MoreGameScreen).empty());
    EXPECT_TRUE(engine::Device::openedLinks().empty());
}

// Icons that are no picture, that fail with an HTTP error or never come: each is tried once more
// and then left alone, with one line, and nothing is cached.
TEST_F(MoreGames, AnIconThatDoesNotComeIsTriedOnceMoreAndThenLeftAlone)
{
    Start();
    for (PromoFault fault : {PromoFault::IconNotImage, PromoFault::ServerError, PromoFault::Delay}) {
        SCOPED_TRACE(promo::ToString(fault));
        game->HideAllPopUp();
        fs::remove_all(IconFolder());
        service->SetFault(fault);
        const int asked = service->iconRequests();
        log.Clear();
        std::vector<Ads::PromoGameRow*> rows;
        if (fault == PromoFault::Delay) {
            game->Show_Popup(Popup::MoreGameScreen, true);
            // Two time-outs on the game clock, the first try's and the retry's.
            RunFor(2 * Ads::PromoGameRow::kIconSeconds + 1.f);
            ASSERT_TRUE(RunUntil([] { return engine::net::ImageLoader::pendingCount() == 0; }));
            rows = TopPopup()->GetComponentsInChildren<Ads::PromoGameRow>();
        } else {
            rows = OpenAndWait(Popup::MoreGameScreen);
            RunFor(1.f);
        }
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_TRUE(RunUntil([&] { return service->iconRequests() == asked + 6 * (1 + Ads::PromoGameRow::kIconRetries); }))
            << service->iconRequests() - asked;
        EXPECT_EQ(log.Count("Texture Is Null"), 6);
        for (const auto* row : rows) EXPECT_FALSE(row->hasIcon());
        EXPECT_TRUE(FilesUnder(IconFolder()).empty()) << "what is no picture is never cached";
        service->SetFault(PromoFault::None);
    }
}

TEST_F(MoreGames, TheGridWithOneGameShowsOnlyItsTemplateCellAndClosingLetsTheSplashGoOn)
{
    Start();
    PrefManager::SetString(
        MoreGameAd_Manager::kJsonDataKey,
        R"({"url":")" + service->iconBase() +
            R"(","list":[{"nm":"Harbor Hop","ds":"Dock every boat.","ic":"harbor-hop.png","id":"com.vornique.harborhop"}]})");
    splash = true;
    engine::Engine::Get().Reset();
    Launch();
    const auto cells = OpenAndWait(Popup::MoreGameAdView);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(&cells.front()->gameObject(), Ads::AdView_Controller::inst->item_Object.get());
    EXPECT_TRUE(cells.front()->hasIcon());
    const auto* grid = Ads::AdView_Controller::inst->contentObj->gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, Ads::AdView_Controller::CellSize(432.f, 16.f, 2));
    EXPECT_EQ(Ads::AdView_Controller::CellSize(432.f, 16.f, 2), engine::Vec2(190.f, 350.f));
    EXPECT_EQ(Ads::AdView_Controller::CellSize(1000.f, 10.f, 2), engine::Vec2(300.f, 350.f));
    EXPECT_EQ(Ads::AdView_Controller::CellSize(1000.f, 10.f, 1), engine::Vec2(300.f, 350.f));

    Tap("InstallButton", TopPopup());
    EXPECT_EQ(LastLink(), "market://details?id=com.vornique.harborhop");

    ASSERT_TRUE(game->IS_SplashScreenEnable());
    game->Hide_Popup();
    EXPECT_FALSE(game->IS_SplashScreenEnable()) << "the splash goes on once the view closes";
}

}  // namespace
