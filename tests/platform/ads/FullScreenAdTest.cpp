// Interstitial and rewarded overlays: shown once, above everything, taking every press; the
// interstitial's close button only after its countdown; the reward only for a video watched to
// its end; the closed event exactly once, when the overlay goes.
#include <gtest/gtest.h>

#include "platform/ads/FullScreenAdView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "tests/platform/ads/AdsTestScene.h"

namespace ads_test {
namespace {

// Everything the game hears from one ad.
// Counts what an ad reports. An ad can outlive the test body (its overlay goes with the engine
// reset after it), so the listeners stop counting once this is gone.
struct Heard {
    int opened = 0, closed = 0, failed = 0, clicked = 0, rewards = 0;
    std::optional<AdErrorCode> failure;
    Reward reward;
    bool rewardBeforeClose = false;
    // A shared cell holding the address of this object. Each listener keeps the cell, not the
    // object, so it can tell whether the object still exists.
    std::shared_ptr<Heard*> self = std::make_shared<Heard*>(this);

    Heard() = default;
    // A copy would share the cell, which points at the original: events would go on being counted
    // there, and destroying either one would silence both.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    // Emptying the cell turns the listeners still attached to an ad into no-ops.
    ~Heard() { *self = nullptr; }

    // Runs f on this while it lives.
    template <class F>
    auto While(F f)
    {
        // The cell is captured by value, so it outlives the object it points to. The arguments are
        // taken generically, which lets one wrapper serve events with and without a parameter.
        return [alive = self, f](auto&&... args) {
            if (Heard* h = *alive) f(*h, args...);
        };
    }

    // Call this before Show: the opened event fires inside Show, and a listener added later would
    // miss it.
    void Listen(FullScreenAd& ad)
    {
        ad.OnAdFullScreenContentOpened.AddListener(While([](Heard& h) { ++h.opened; }));
        ad.OnAdFullScreenContentClosed.AddListener(While([](Heard& h) { ++h.closed; }));
        ad.OnAdFullScreenContentFailed.AddListener(While([](Heard& h, const AdError& e) {
            ++h.failed;
            h.failure = e.code;
        }));
        ad.OnAdClicked.AddListener(While([](Heard& h) { ++h.clicked; }));
    }
    std::function<void(const Reward&)> OnReward()
    {
        return While([](Heard& h, const Reward& r) {
            ++h.rewards;
            h.reward = r;
            // Recorded at the moment of payment, since the final counts alone could not tell which
            // of the two events came first. It relies on Listen having been called on the same ad.
            h.rewardBeforeClose = h.closed == 0;
        });
    }
};

class FullScreenAds : public AdsTest {
protected:
    // The game's own interface beneath: a button over the whole screen.
    ui::Button& GameButton(int& presses)
    {
        // The 1080 by 1920 reference has the same shape as the 540 by 960 test screen, so the
        // stretched button covers it fully. The listener keeps a reference to presses, which must
        // live as long as the button can be tapped.
        auto& canvas = ui::CreateElement("GameCanvas");
        canvas.gameObject().AddComponent<ui::Canvas>();
        canvas.gameObject().AddComponent<ui::CanvasScaler>().referenceResolution = {1080.f, 1920.f};
        auto& full = ui::CreateElement("GameButton", &canvas);
        ui::Stretch(full);
        full.gameObject().AddComponent<ui::Image>();
        auto& button = full.gameObject().AddComponent<ui::Button>();
        button.onClick.AddListener([&presses] { ++presses; });
        return button;
    }
    // Asks the inspector again at each call, so a test that has run frames in between sees the new
    // countdown and button state.
    static std::optional<FullScreenAdState> Showing() { return AdInspector::ShowingFullScreenAd(); }
};

TEST_F(FullScreenAds, InterstitialOffersItsCloseButtonOnlyAfterTheCountdown)
{
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    Heard heard;
    heard.Listen(*ad);
    ad->Show();
    // No frame has run since Show, so the event and the used-up state are immediate.
    EXPECT_EQ(heard.opened, 1);
    EXPECT_TRUE(IsShowingFullScreenAd());
    EXPECT_FALSE(ad->CanShowAd()) << "a shown ad is used up";
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Showing()->format, AdFormat::Interstitial);
    EXPECT_EQ(Showing()->package, ad->creative().package);

    Frames(1);
    // The countdown starts at the full 3 s and the first frame takes one frame time off it.
    EXPECT_NEAR(Showing()->secondsLeft, 3.f - kFrame, 1e-3f);
    EXPECT_TRUE(GameObject::Find("AdCountdown"));
    RunFor(2.f);
    EXPECT_FALSE(Showing()->closeButtonShown);
    EXPECT_FALSE(TapButton(kCloseButtonName)) << "no close button during the countdown";
    // About 2 s of the 3 s have passed here, so the key press falls inside the countdown. The
    // release is queued afterwards so that the key does not stay down.
    Input::QueueKeyDown(Key::Escape);
    Frames(1);
    Input::QueueKeyUp(Key::Escape);
    EXPECT_TRUE(IsShowingFullScreenAd()) << "nor does the back key close it";

    // This brings the total to 3 s plus the two single frames above. The remaining time must stop
    // at exactly zero and not go negative.
    RunFor(1.f);
    EXPECT_TRUE(Showing()->closeButtonShown);
    EXPECT_EQ(Showing()->secondsLeft, 0.f);
    EXPECT_FALSE(GameObject::Find("AdCountdown")) << "the countdown gives way to the close button";
    EXPECT_EQ(heard.closed, 0);
    ASSERT_TRUE(TapButton(kCloseButtonName));
    EXPECT_EQ(heard.closed, 1);
    EXPECT_FALSE(IsShowingFullScreenAd());
    EXPECT_FALSE(GameObject::Find("AdOverlay")) << "the overlay goes with the close";
    // Extra frames give a second closed event the chance to show up.
    Frames(3);
    EXPECT_EQ(heard.closed, 1);
    EXPECT_EQ(heard.failed, 0);
    EXPECT_EQ(MobileAds::Counters().interstitial.shown, 1);
}

TEST_F(FullScreenAds, BackKeyClosesOnceTheCloseButtonIsThere)
{
    auto ad = LoadInterstitial();
    Heard heard;
    heard.Listen(*ad);
    ad->Show();
    // Slightly more than the 3 s countdown, so the close button is there when the key arrives.
    RunFor(3.1f);
    Input::QueueKeyDown(Key::Escape);
    Frames(1);
    EXPECT_EQ(heard.closed, 1);
    EXPECT_FALSE(IsShowingFullScreenAd());
}

TEST_F(FullScreenAds, AShownAdCannotBeShownAgain)
{
    auto ad = LoadInterstitial();
    Heard heard;
    heard.Listen(*ad);
    ad->Show();
    RunFor(3.1f);
    ASSERT_TRUE(TapButton(kCloseButtonName));
    // Empties the log so that the count below covers the second Show and nothing before it.
    log.Clear();
    ad->Show();
    EXPECT_EQ(heard.failed, 1);
    EXPECT_EQ(heard.failure, AdErrorCode::AdAlreadyUsed);
    EXPECT_EQ(heard.opened, 1);
    EXPECT_FALSE(IsShowingFullScreenAd());
    EXPECT_EQ(log.Count("not shown: ad already shown"), 1);
}

TEST_F(FullScreenAds, OnlyOneFullScreenAdAtATime)
{
    auto first = LoadInterstitial();
    auto second = LoadRewarded();
    Heard heard;
    // Only the second ad is listened to, so the failure below must come from the refused show and
    // not from the ad already on screen.
    heard.Listen(*second);
    first->Show();
    second->Show(heard.OnReward());
    EXPECT_EQ(heard.failure, AdErrorCode::AlreadyShowing);
    EXPECT_TRUE(second->CanShowAd()) << "a refused show does not use the ad up";
    EXPECT_EQ(Showing()->format, AdFormat::Interstitial);
    // Checks the scene itself: the refused show must not have left a second overlay behind.
    EXPECT_EQ(FindObjectsOfType<FullScreenAdView>().size(), 1u);
}

TEST_F(FullScreenAds, RewardedPaysWhenWatchedToTheEndThenThePlayerCloses)
{
    auto ad = LoadRewarded();
    Heard heard;
    heard.Listen(*ad);
    ad->Show(heard.OnReward());
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Showing()->format, AdFormat::Rewarded);
    EXPECT_TRUE(Showing()->closeButtonShown) << "the close button is there from the start";
    EXPECT_TRUE(GameObject::Find("AdProgress"));

    // One frame plus 3.8 s stays under the 4 s video, so no reward yet; the next 0.3 s brings it
    // to about 4.1 s and past the end.
    RunFor(3.8f);
    EXPECT_EQ(heard.rewards, 0);
    EXPECT_GT(Showing()->secondsLeft, 0.f);
    RunFor(0.3f);
    EXPECT_EQ(heard.rewards, 1);
    EXPECT_TRUE(Showing()->rewardEarned);
    EXPECT_EQ(heard.reward.type, "coins");
    EXPECT_EQ(heard.reward.amount, 50.0);
    EXPECT_TRUE(IsShowingFullScreenAd()) << "the player closes the ad";
    // The overlay stays up after the end, so a reward check that ran again on each frame would pay
    // more than once during this time.
    RunFor(2.f);
    EXPECT_EQ(heard.rewards, 1) << "paid once";

    ASSERT_TRUE(TapButton(kCloseButtonName));
    EXPECT_FALSE(GameObject::Find("AdConfirm")) << "no question after the reward";
    EXPECT_EQ(heard.closed, 1);
    EXPECT_TRUE(heard.rewardBeforeClose);
    EXPECT_TRUE(ad->rewardPaid());
    EXPECT_EQ(MobileAds::Counters().rewardsPaid, 1);
}

TEST_F(FullScreenAds, ClosingAVideoEarlyAsksAndPaysNothing)
{
    auto ad = LoadRewarded();
    Heard heard;
    heard.Listen(*ad);
    ad->Show(heard.OnReward());
    RunFor(1.f);
    ASSERT_TRUE(TapButton(kCloseButtonName));
    // Before the reward, the close button opens a question instead of closing.
    ASSERT_TRUE(Showing()->confirmingClose);
    const float left = Showing()->secondsLeft;
    // Far longer than the roughly 3 s of video left, so a countdown that kept running would reach
    // zero and pay. Exact equality holds because nothing is taken off while the question is open.
    RunFor(10.f);
    EXPECT_EQ(Showing()->secondsLeft, left) << "the video waits while the player decides";
    EXPECT_EQ(heard.rewards, 0);

    ASSERT_TRUE(TapButton(kConfirmCloseButtonName));
    EXPECT_EQ(heard.closed, 1);
    EXPECT_FALSE(IsShowingFullScreenAd());
    // Longer than the rest of the video, so a reward still pending after the close would appear
    // here.
    RunFor(5.f);
    EXPECT_EQ(heard.rewards, 0);
    EXPECT_FALSE(ad->rewardPaid());
    EXPECT_EQ(MobileAds::Counters().rewardsPaid, 0);
}

TEST_F(FullScreenAds, ResumingAVideoStillPaysAtItsEnd)
{
    auto ad = LoadRewarded();
    Heard heard;
    heard.Listen(*ad);
    ad->Show(heard.OnReward());
    RunFor(1.f);
    ASSERT_TRUE(TapButton(kCloseButtonName));
    RunFor(2.f);
    ASSERT_TRUE(TapButton(kResumeButtonName));
    EXPECT_FALSE(Showing()->confirmingClose);
    // Played time is 1 s before the question and 2.8 s after it, about 3.8 s of 4 s. Had the 2 s
    // of deciding counted, the total would be 5.8 s and the reward already paid. The 0.4 s below
    // then passes the end.
    RunFor(2.8f);
    EXPECT_EQ(heard.rewards, 0) << "the time spent deciding does not count";
    RunFor(0.4f);
    EXPECT_EQ(heard.rewards, 1);

    // The back key opens the question too, and closes it again.
    auto next = LoadRewarded();
    // The first ad has to go before the next can show, as one overlay is allowed at a time. Its
    // reward is earned, so a single press closes it with no question.
    ASSERT_TRUE(TapButton(kCloseButtonName));
    next->Show(heard.OnReward());
    Input::QueueKeyDown(Key::Escape);
    Frames(1);
    // Without the release, the second key down would not be a fresh press. Both are handled in the
    // next frame.
    Input::QueueKeyUp(Key::Escape);
    EXPECT_TRUE(Showing()->confirmingClose);
    Input::QueueKeyDown(Key::Escape);
    Frames(1);
    EXPECT_FALSE(Showing()->confirmingClose);
}

TEST_F(FullScreenAds, NothingBeneathGetsThePointer)
{
    int presses = 0;
    GameButton(presses);
    // A baseline tap: if the button did not work without an ad, the unchanged count later would
    // prove nothing.
    Tap({270.f, 480.f});
    ASSERT_EQ(presses, 1) << "the game's button works before the ad";

    auto ad = LoadRewarded();
    ad->Show({});
    Frames(1);
    // The middle, two opposite corners and points near the bottom and top, so a gap at the edges
    // of the overlay would be noticed.
    for (Vec2 p : {Vec2{270.f, 480.f}, Vec2{5.f, 5.f}, Vec2{535.f, 955.f}, Vec2{270.f, 100.f}, Vec2{100.f, 900.f}}) {
        EXPECT_TRUE(ui::EventSystem::IsPointerOverUI(p)) << p.x << ", " << p.y;
        Tap(p);
    }
    EXPECT_EQ(presses, 1) << "no press reaches the game under the ad";
    // The few frames spent on taps are far short of the 4 s video, so closing takes two presses:
    // the close button, then the confirmation.
    ASSERT_TRUE(TapButton(kCloseButtonName));
    ASSERT_TRUE(TapButton(kConfirmCloseButtonName));
    Frames(1);
    Tap({270.f, 480.f});
    EXPECT_EQ(presses, 2) << "the game gets the pointer back";
}

TEST_F(FullScreenAds, InstallAndArtPressesAreClicksThatOpenNothing)
{
    auto ad = LoadInterstitial();
    Heard heard;
    heard.Listen(*ad);
    ad->Show();
    Frames(1);
    ASSERT_TRUE(TapButton(kInstallButtonName));
    ASSERT_TRUE(TapButton("AdArt"));
    EXPECT_EQ(heard.clicked, 2);
    // Each press writes its own log line, which stands in for leaving the app; the overlay stays
    // up through both.
    EXPECT_EQ(log.Count("opens no store"), 2);
    EXPECT_TRUE(log.Contains(ad->creative().package));
    EXPECT_TRUE(IsShowingFullScreenAd());
    EXPECT_EQ(MobileAds::Counters().interstitial.clicked, 2);
}

TEST_F(FullScreenAds, ClosedFiresOnceHoweverTheOverlayGoes)
{
    // Destroyed while on screen: the overlay goes at once, without a reward.
    auto rewarded = LoadRewarded();
    Heard first;
    first.Listen(*rewarded);
    rewarded->Show(first.OnReward());
    RunFor(1.f);
    // About 3 s of video are left at this point. The closed event comes from Destroy itself, and
    // the second Destroy must not repeat it.
    rewarded->Destroy();
    EXPECT_FALSE(IsShowingFullScreenAd());
    rewarded->Destroy();
    // Runs past the time when the video would have ended, to show that destroying it also stops
    // the reward.
    RunFor(5.f);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(first.rewards, 0);
    // The listeners are still attached after Destroy, so the refused show reports its failure
    // through them.
    rewarded->Show({});
    EXPECT_EQ(first.failure, AdErrorCode::AdDestroyed);

    // The game lets go of the ad while it is up: the close still comes.
    Heard second;
    {
        auto interstitial = LoadInterstitial();
        second.Listen(*interstitial);
        // The test's last pointer to the ad goes at the end of this block, while the overlay is
        // up. The close event still has to reach the listeners afterwards.
        interstitial->Show();
    }
    RunFor(3.1f);
    ASSERT_TRUE(TapButton(kCloseButtonName));
    EXPECT_EQ(second.closed, 1);

    // An engine reset takes the overlay down with everything else.
    auto third = LoadInterstitial();
    Heard heard;
    heard.Listen(*third);
    third->Show();
    // Reset while the counter is alive, so the close it causes is counted; in other tests the
    // reset comes after the counter has gone.
    Engine::Get().Reset();
    EXPECT_EQ(heard.closed, 1);
    EXPECT_FALSE(IsShowingFullScreenAd());
}

TEST_F(FullScreenAds, TheOverlayOutlivesASceneLoad)
{
    Engine::Get().RegisterScene("Level", [] { GameObject::Create("Board"); });
    auto ad = LoadInterstitial();
    ad->Show();
    Engine::Get().LoadScene("Level");
    // Gives the scene change time to happen before looking for the overlay, which must not be
    // removed with the old scene's objects.
    Frames(2);
    EXPECT_TRUE(IsShowingFullScreenAd());
    EXPECT_TRUE(GameObject::Find("AdOverlay"));
}

TEST_F(FullScreenAds, ABotCanWatchEveryAdThroughTheInspector)
{
    // What the autoplay bot does: wait for the close button, press it; confirm if asked.
    int rewards = 0;
    // Even rounds show an interstitial and odd rounds a rewarded ad, so four rounds give two of
    // each. Each ad is closed before the next is shown.
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 0) {
            LoadInterstitial()->Show();
        } else {
            LoadRewarded()->Show([&](const Reward&) { ++rewards; });
        }
        // Both conditions are needed: a rewarded ad has its close button from the start, so
        // waiting for the button alone would close it early and raise the question. The default
        // limit of 5 s covers the 3 s countdown and the 4 s video.
        ASSERT_TRUE(RunUntil([] { return Showing() && Showing()->closeButtonShown && Showing()->secondsLeft == 0.f; }));
        ASSERT_TRUE(TapButton(kCloseButtonName));
        EXPECT_FALSE(IsShowingFullScreenAd());
    }
    EXPECT_EQ(rewards, 2);
    const AdCounters& c = MobileAds::Counters();
    EXPECT_EQ(c.interstitial.shown, 2);
    EXPECT_EQ(c.rewarded.shown, 2);
    EXPECT_EQ(c.rewardsPaid, 2);
    // The exact text is compared, so a change to the summary's wording or order must be made here
    // too. The banner figures are zero because this test loads none.
    EXPECT_EQ(c.Summary(),
              "ads: banner 0 requested, 0 filled, 0 failed, 0 shown; interstitial 2 requested, 2 filled, 0 failed, 2 shown; "
              "rewarded 2 requested, 2 filled, 0 failed, 2 shown, 2 rewards paid");
}

}  // namespace
}  // namespace ads_test
