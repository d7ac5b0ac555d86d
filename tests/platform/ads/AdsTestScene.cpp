/*
 * Puts a 540 by 960 screen and short ad timings in place before each test, and turns
 * callback-based loads into calls a test can wait on. A load writes its outcome into a shared
 * Answer; the Load helpers run frames until it is filled in, then return the ad, or null after
 * recording a test failure. Taps go through the input queue and are followed by one frame, so
 * their effect can be checked as soon as they return.
 */
#include "tests/platform/ads/AdsTestScene.h"

#include "platform/core/Time.h"

namespace ads_test {

void AdsTest::SetUp()
{
    EngineTest::SetUp();
    Screen::SetSize(540, 960);
    Configure(QuickSettings());
    MobileAds::Initialize({});
    Frames(1);
}

void AdsTest::TearDown()
{
    EngineTest::TearDown();
    Screen::SetSize(540, 960);
    MobileAds::Configure(AdSettings{});
}

AdSettings AdsTest::QuickSettings()
{
    AdSettings s;
    s.fillRate = 1.f;
    s.loadLatencySeconds = 0.5f;
    s.interstitialCloseSeconds = 3.f;
    s.rewardedVideoSeconds = 4.f;
    s.seed = 7;
    s.rewardType = "coins";
    s.rewardAmount = 50;
    return s;
}

template <class Ad>
static std::shared_ptr<Answer<Ad>> Start(const std::string& unit)
{
    auto answer = std::make_shared<Answer<Ad>>();
    // The callback holds its own reference to the answer, so a late reply still has somewhere to
    // write if the test has dropped its pointer.
    Ad::Load(unit, AdRequest().AddKeyword("puzzle"), [answer](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
        answer->answered = true;
        answer->ad = std::move(ad);
        answer->error = std::move(error);
        answer->frame = Engine::Get().frameIndex();
        answer->time = Time::time();
    });
    return answer;
}

std::shared_ptr<Answer<InterstitialAd>> AdsTest::StartInterstitial(const std::string& unit)
{
    return Start<InterstitialAd>(unit);
}

std::shared_ptr<Answer<RewardedAd>> AdsTest::StartRewarded(const std::string& unit) { return Start<RewardedAd>(unit); }

std::shared_ptr<InterstitialAd> AdsTest::LoadInterstitial(const std::string& unit)
{
    auto answer = StartInterstitial(unit);
    EXPECT_TRUE(RunUntil([&] { return answer->answered; })) << "no answer for " << unit;
    EXPECT_TRUE(answer->ad) << (answer->error ? answer->error->ToString() : "no ad");
    return answer->ad;
}

std::shared_ptr<RewardedAd> AdsTest::LoadRewarded(const std::string& unit)
{
    auto answer = StartRewarded(unit);
    EXPECT_TRUE(RunUntil([&] { return answer->answered; })) << "no answer for " << unit;
    EXPECT_TRUE(answer->ad) << (answer->error ? answer->error->ToString() : "no ad");
    return answer->ad;
}

bool AdsTest::RunUntil(const std::function<bool()>& done, float seconds)
{
    const float until = Time::time() + seconds;
    // The condition is tested before the clock: one that already holds costs no frame, and one met
    // in the very last frame still counts.
    while (!done()) {
        if (Time::time() > until) return false;
        Frames(1);
    }
    return true;
}

bool AdsTest::TapButton(const std::string& name)
{
    const std::optional<Vec2> centre = AdInspector::ButtonCentre(name);
    if (!centre) return false;
    Tap(*centre);
    return true;
}

void AdsTest::Tap(Vec2 pixel)
{
    Input::QueuePointerDown(pixel);
    // Press and release are both queued before the single frame, so it handles a whole tap.
    Input::QueuePointerUp(pixel);
    Frames(1);
}

}  // namespace ads_test
