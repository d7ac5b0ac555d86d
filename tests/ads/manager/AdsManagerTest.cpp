// The advertising manager over the local ad network, on game time: the splash counter, the load
// and show points of interstitials, rewarded videos under the loading overlay, reward dispatch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/AdLoaderPanelController.h"
#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "flow/SplashScreenController.h"
#include "platform/ads/AdInspector.h"
#include "platform/ads/MobileAds.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "tests/support/EngineTest.h"

using namespace Ads;
namespace ads = engine::ads;
namespace ui = engine::ui;

namespace {

using Counts = std::map<std::string, int>;

// Runs the real managers against the local ad network with short, fixed timings. Tests move game
// time forward with RunFor and read the results from the network's counters, the manager's own
// counts and the toasts on screen.
class AdsManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Set once per test and not again by Relaunch, so what one launch stores is there for the
        // next.
        engine::Prefs::UseInMemory();
        engine::Screen::SetSize(540, 960);
        engine::Device::SetReachabilityOverride(true);
        // The template has a text under its root, which is the shape Toasts relies on when it
        // reads a message by the name of the text's parent.
        engine::Engine::Get().RegisterTemplate(Manager::GameManager::kToastTemplate, [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            ui::CreateElement("Text", root.GetComponent<ui::RectTransform>()).gameObject().AddComponent<ui::Text>();
        });
    }
    void TearDown() override
    {
        // The reachability override and the network settings reach beyond one fixture object, so
        // both are put back for the tests that follow.
        engine::Device::SetReachabilityOverride(std::nullopt);
        EngineTest::TearDown();
        ads::MobileAds::Configure({});
    }

    // One launch of the game: the managers, the overlays and a splash, as the start-up scene has them.
    void Launch(ads::AdSettings network = Quick())
    {
        auto& root = engine::GameObject::Create("GameRoot");
        root.AddComponent<Manager::GeneralDataManager>();
        game = &root.AddComponent<Manager::GameManager>();
        auto& canvas = ui::CreateElement("Canvas");
        canvas.gameObject().AddComponent<ui::Canvas>();
        game->canvas = &canvas.gameObject();
        game->popupsParent = &ui::CreateElement("Popups", &canvas).gameObject();
        game->screenParent = &ui::CreateElement("Screens", &canvas).gameObject();
        auto& loader = ui::CreateElement("AdLoaderPanel", &canvas);
        ui::Stretch(loader);
        AdLoaderPanelController::Build(loader.gameObject());
        // Built first and then hidden, so LoaderUp is false until a request raises the overlay.
        loader.gameObject().SetActive(false);
        game->adLoaderPanel = &loader.gameObject();
        auto& splash = ui::CreateElement("Splash", &canvas).gameObject();
        splash.AddComponent<Manager::SplashScreenController>().showSeconds = 30.f;  // only the ad closes it here
        game->splashScreen = &splash;
        AdsSettings settings;
        settings.network = network;
        manager = &root.AddComponent<AdsManager>();
        // Applied before the first frames run, so the manager already has the test's network
        // settings when they do.
        manager->ApplySettings(settings);
        Frames(2);
    }
    void Relaunch()
    {
        // The reset ends the previous launch, so pointers taken from it must not be used
        // afterwards; Launch sets game and manager anew.
        engine::Engine::Get().Reset();
        Launch();
    }
    static ads::AdSettings Quick()
    {
        // The waits in the tests are built on these times: a load takes 0.5 s, an interstitial can
        // be closed after 1 s, and a rewarded video runs for 2 s.
        ads::AdSettings s;
        s.loadLatencySeconds = 0.5f;
        s.interstitialCloseSeconds = 1.f;
        s.rewardedVideoSeconds = 2.f;
        return s;
    }
    bool LoaderUp() const { return game->adLoaderPanel->activeInHierarchy(); }
    std::vector<std::string> Toasts() const
    {
        std::vector<std::string> texts;
        for (auto* text : engine::FindObjectsOfType<ui::Text>())
            if (text->transform().parent() && text->transform().parent()->gameObject().name() == "Toast")
                texts.push_back(text->text());
        return texts;
    }
    void Tap(const std::string& button)
    {
        const auto centre = ads::AdInspector::ButtonCentre(button);
        // A failed assertion leaves only this helper; the calling test carries on with the button
        // untapped.
        ASSERT_TRUE(centre) << button << " is not on screen";
        engine::Input::QueuePointerDown(*centre);
        engine::Input::QueuePointerUp(*centre);
        Frames(2);
    }
    // Lets the shown ad play out and closes it as a player does.
    void WatchAndClose(float seconds)
    {
        // The extra 0.2 s puts the tap clearly past the moment the ad may be closed: for an
        // interstitial with a 1 s wait, it comes after 1.2 s.
        RunFor(seconds + 0.2f);
        Tap(ads::kCloseButtonName);
        RunFor(0.1f);
    }

    // Both point into the current launch and are replaced by the next one.
    Manager::GameManager* game = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, TheSplashInterstitialComesFromTheSecondLaunchAndSkipsTheOneAfterItShowed)
{
    Launch();
    RunFor(2.f);
    EXPECT_EQ(ads::MobileAds::Counters().interstitial.requested, 0) << "first launch: none";

    Relaunch();
    // Stops just short of the 1 s mark at which the splash ad is requested.
    RunFor(0.9f);
    EXPECT_EQ(ads::MobileAds::Counters().interstitial.requested, 0u);
    // Brings the launch to 1.6 s: the request at 1 s plus the 0.5 s load makes 1.5 s, so the ad
    // has just come up.
    RunFor(0.7f);
    ASSERT_TRUE(ads::AdInspector::ShowingFullScreenAd()) << "requested after 1 s and shown over the splash";
    WatchAndClose(1.f);
    EXPECT_FALSE(game->splashScreen) << "closing it closes the splash";

    Relaunch();
    RunFor(2.f);
    // The counters start again with each launch, so zero here means no request in this launch,
    // although the second launch made one.
    EXPECT_EQ(ads::MobileAds::Counters().interstitial.requested, 0) << "third launch: none after one showed";
    Relaunch();
    RunFor(1.6f);
    EXPECT_EQ(ads::MobileAds::Counters().interstitial.requested, 1) << "fourth launch: tried again";
}

TEST_F(AdsManagerTest, TheFirstShowPointConsumesTheLoadedInterstitial)
{
    Launch();
    game->splashScreen->SetActive(false);
    manager->RequestInterstitialAd(false);
    manager->RequestInterstitialAd(false);
    // Long enough for both 0.5 s loads to finish, so the show below finds an interstitial ready.
    RunFor(0.7f);
    EXPECT_EQ(ads::MobileAds::Counters().interstitial.requested, 2) << "the second load began while the first ran";
    bool called = false;
    EXPECT_TRUE(manager->ShowInterstitialAd("LevelComplete", [&] { called = true; }));
    EXPECT_FALSE(called) << "the callback waits for the close";
    WatchAndClose(1.f);
    EXPECT_TRUE(called);

    int later = 0;
    // Two loads were made, yet nothing is left after one show. The false result and the immediate
    // callback let the game go on without an ad.
    EXPECT_FALSE(manager->ShowInterstitialAd("Show_Loded", [&] { ++later; }));
    EXPECT_EQ(later, 1) << "nothing to show: the callback runs at once";
    EXPECT_EQ(manager->shown.interstitials, (Counts{{"LevelComplete", 1}})) << "only the show that showed counts";
}

TEST_F(AdsManagerTest, AFailedVideoLoadToastsOnlyWhileTheOverlayIsUp)
{
    ads::AdSettings none = Quick();
    // Makes the load itself fail while the device still counts as online, which is a different
    // path from the offline case at the end of this test.
    none.noNetwork = true;
    Launch(none);
    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    EXPECT_TRUE(LoaderUp());
    RunFor(0.2f);
    EXPECT_FALSE(LoaderUp());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad Not Available!"});

    engine::Engine::Get().Reset();
    Launch(none);
    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    // Hiding the overlay stands for a player who stopped waiting, so the failure that follows must
    // stay silent.
    game->adLoaderPanel->SetActive(false);  // the back key
    RunFor(0.2f);
    EXPECT_TRUE(Toasts().empty());
    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    EXPECT_TRUE(LoaderUp()) << "a new request may follow at once";

    engine::Device::SetReachabilityOverride(false);
    // The overlay is lowered first, so the check after the next request shows that an offline
    // request does not raise it. The pending failure also lands while it is down and adds no
    // toast, which leaves the network message as the only one.
    game->adLoaderPanel->SetActive(false);
    RunFor(0.2f);
    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    EXPECT_FALSE(LoaderUp());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Check Network Connection!"});
}

TEST_F(AdsManagerTest, AVideoThatArrivesAfterTheOverlayTimedOutIsShownByTheNextRequest)
{
    ads::AdSettings slow = Quick();
    // Longer than the overlay's 20 s limit, so the video arrives when nobody is waiting for it any
    // more.
    slow.loadLatencySeconds = 25.f;
    Launch(slow);
    int coins = 0, hints = 0;
    auto& popup = engine::GameObject::Create("FreeCoinPopUp");
    AdsManager::SetRewardHandler("FreeRewardCoin", popup, [&] { ++coins; });
    AdsManager::SetRewardHandler("Hint", popup, [&] { ++hints; });

    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    EXPECT_EQ(ads::MobileAds::Counters().rewarded.requested, 1) << "two taps, one load";
    RunFor(20.5f);
    EXPECT_FALSE(LoaderUp()) << "the overlay gives up after 20 s";
    // Total time is now 25.5 s, just past the 25 s load, so the video is ready but must not open
    // by itself.
    RunFor(5.f);
    EXPECT_FALSE(ads::AdInspector::ShowingFullScreenAd()) << "a late video waits for a request";

    // Asks for a different kind than the request that started the load, to show that the reward
    // follows the request that shows the video.
    manager->RequestAndLoadRewardedAd("Hint");
    ASSERT_TRUE(ads::AdInspector::ShowingFullScreenAd()) << "shown at once";
    WatchAndClose(2.f);
    EXPECT_EQ(hints, 1) << "paid under the kind of the request that showed it";
    EXPECT_EQ(coins, 0);
    EXPECT_FALSE(LoaderUp());
    EXPECT_EQ(manager->shown.rewardedVideos, (Counts{{"Hint", 1}}));
    EXPECT_EQ(manager->shown.rewardsPaid, (Counts{{"Hint", 1}}));
}

TEST_F(AdsManagerTest, ARewardWhosePopupHasGoneIsDroppedAndAnEarlyCloseDoesNotPay)
{
    Launch();
    int paid = 0;
    auto& popup = engine::GameObject::Create("GameOverPopUp");
    AdsManager::SetRewardHandler("GameOverVideo", popup, [&] { ++paid; });

    manager->RequestAndLoadRewardedAd("GameOverVideo");
    // The load takes 0.5 s, so the 2 s video has played for only about half a second when it is
    // closed below.
    RunFor(1.f);
    ASSERT_TRUE(ads::AdInspector::ShowingFullScreenAd());
    Tap(ads::kCloseButtonName);
    // Closing before the end brings up a confirmation, so leaving early takes two taps.
    Tap(ads::kConfirmCloseButtonName);
    EXPECT_FALSE(ads::AdInspector::ShowingFullScreenAd());
    EXPECT_EQ(paid, 0) << "closed before its end";

    manager->RequestAndLoadRewardedAd("GameOverVideo");
    RunFor(1.f);
    // Destroyed at once, so the handler's owner is already gone when the video reaches its end.
    engine::DestroyImmediate(&popup);  // the popup goes while the video plays
    WatchAndClose(2.f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads::MobileAds::Counters().rewardsPaid, 1) << "the network paid; the game had no one to give it to";
    // A video counts as shown whether or not it pays, so the one closed early is included.
    EXPECT_EQ(manager->shown.rewardedVideos, (Counts{{"GameOverVideo", 2}}));
    EXPECT_TRUE(manager->shown.rewardsPaid.empty());
}

// A video pays once, and for the kind it was shown for: a request of another kind while it plays,
// watching on past its end and showing the watched video again pay nothing more.
TEST_F(AdsManagerTest, AVideoPaysOnceAndForTheKindItWasShownFor)
{
    Launch();
    int coins = 0, hints = 0;
    auto& popup = engine::GameObject::Create("FreeCoinPopUp");
    AdsManager::SetRewardHandler("FreeRewardCoin", popup, [&] { ++coins; });
    AdsManager::SetRewardHandler("Hint", popup, [&] { ++hints; });

    manager->RequestAndLoadRewardedAd("FreeRewardCoin");
    RunFor(1.f);
    ASSERT_TRUE(ads::AdInspector::ShowingFullScreenAd());
    // Arrives about half a second into the video, before the reward is due, so a manager that paid
    // the latest requested kind would fail here.
    manager->RequestAndLoadRewardedAd("Hint");  // a hint offer asks while the video plays
    // Stays more than 3 s past the end of the 2 s video, so a reward repeated while watching on
    // would show up in the counts.
    WatchAndClose(2.f + 3.f);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(hints, 0) << "the hint was never watched for";

    manager->ShowRewardedAd();  // the watched video once more
    // Twice the 0.5 s load time, so a video loaded in answer to this call would have had time to
    // appear.
    RunFor(1.f);
    EXPECT_FALSE(ads::AdInspector::ShowingFullScreenAd());
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(manager->shown.rewardsPaid, (Counts{{"FreeRewardCoin", 1}}));
    EXPECT_EQ(ads::MobileAds::Counters().rewardsPaid, 1);
}

}  // namespace
