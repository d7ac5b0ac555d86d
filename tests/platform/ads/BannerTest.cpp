// Banners: the adaptive size, a strip placed along the bottom (or top) edge once loaded, its
// height for screens to keep clear of, hiding and destroying, and loads that fail quietly.
#include <gtest/gtest.h>

#include "platform/ads/AdCanvas.h"
#include "platform/ads/BannerView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ads/AdsTestScene.h"

namespace ads_test {
namespace {

class Banners : public AdsTest {
protected:
    // Returns once the loaded event has fired. The default size is worked out anew at each call,
    // so it follows the screen size set at that moment.
    std::unique_ptr<BannerView> Loaded(AdPosition position = AdPosition::Bottom,
                                       AdSize size = AdSize::CurrentOrientationAnchoredAdaptive(AdSize::kFullWidth))
    {
        auto banner = std::make_unique<BannerView>(kTestBannerUnitId, size, position);
        bool loaded = false;
        banner->OnBannerAdLoaded.AddListener([&] { loaded = true; });
        banner->LoadAd(AdRequest().AddKeyword("puzzle"));
        EXPECT_TRUE(RunUntil([&] { return loaded; }));
        return banner;
    }
    static ui::Rect StripOnScreen()
    {
        // Layout is brought up to date first, so the rectangle reflects the current screen size.
        // With no strip the result is a default rectangle, which makes the size checks fail
        // instead of dereferencing null.
        ui::Canvas::ForceUpdateCanvases();
        GameObject* strip = GameObject::Find(kBannerStripName);
        return strip ? strip->GetComponent<ui::RectTransform>()->ScreenRect() : ui::Rect{};
    }
};

// One screen and requested width in, one size in dp out. The screen is given in pixels, so the
// same dp result can come from different pixel sizes.
struct SizeCase {
    int screenWidth, screenHeight;
    int width;  // dp, or kFullWidth
    int expectedWidth, expectedHeight;
};

class AdaptiveSize : public AdsTest, public ::testing::WithParamInterface<SizeCase> {};

// The full-width cases show the pixel to dp step: 1080 px on a 1920 px high screen is 2 px per dp,
// giving 540. The 1600 by 600 window is limited by its height: 600 / 960 is 0.625 px per dp, and
// 1600 / 0.625 is 2560. For heights, 720 * 50 / 540 is 66.7, which agrees with the expected 67,
// while 320 and 1500 end at the limits 50 and 90.
TEST_P(AdaptiveSize, FollowsTheWidthWithinItsLimits)
{
    const SizeCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    const AdSize size = AdSize::CurrentOrientationAnchoredAdaptive(c.width);
    EXPECT_EQ(size.width(), c.expectedWidth);
    EXPECT_EQ(size.height(), c.expectedHeight);
    EXPECT_EQ(size.fullWidth(), c.width == AdSize::kFullWidth);
}

INSTANTIATE_TEST_SUITE_P(Widths, AdaptiveSize,
                         ::testing::Values(SizeCase{540, 960, AdSize::kFullWidth, 540, 50},    // the reference phone
                                           SizeCase{1080, 1920, AdSize::kFullWidth, 540, 50},  // same phone, denser
                                           SizeCase{540, 960, 320, 320, 50},                   // never under 50
                                           SizeCase{540, 960, 720, 720, 67}, SizeCase{540, 960, 1500, 1500, 90},  // never over 90
                                           SizeCase{1600, 600, AdSize::kFullWidth, 2560, 90}));                   // a wide window

TEST_F(Banners, BottomStripOfTheAdaptiveHeight)
{
    // No banner exists yet, so nothing is reserved at the bottom; this is the baseline for the 50
    // checked below.
    EXPECT_EQ(BottomBannerHeight(), 0.f);
    auto banner = Loaded();
    ASSERT_TRUE(banner->IsLoaded());
    const ui::Rect strip = StripOnScreen();
    EXPECT_NEAR(strip.x, 0.f, 1e-3f);
    EXPECT_NEAR(strip.y, 0.f, 1e-3f);
    EXPECT_NEAR(strip.width, 540.f, 1e-3f);
    EXPECT_NEAR(strip.height, 50.f, 1e-3f);
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 50.f);
    EXPECT_FLOAT_EQ(BottomBannerHeight(), 50.f);
    EXPECT_EQ(MobileAds::Counters().banner.shown, 1);

    // A denser screen of the same shape: twice the pixels, the same 50 dp.
    Screen::SetSize(1080, 1920);
    // The strip takes on the new screen size without another load. Its height is 50 dp at 1920 /
    // 960 = 2 px per dp, so 100 px, and the reserved height is reported in pixels too.
    Frames(1);
    const ui::Rect dense = StripOnScreen();
    EXPECT_NEAR(dense.height, 100.f, 1e-3f);
    EXPECT_NEAR(dense.width, 1080.f, 1e-3f);
    EXPECT_FLOAT_EQ(BottomBannerHeight(), 100.f);

    const auto shown = AdInspector::Banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, AdPosition::Bottom);
    EXPECT_FALSE(shown[0].package.empty());
}

TEST_F(Banners, TopStripAndAFixedSize)
{
    auto banner = Loaded(AdPosition::Top, AdSize::Banner());
    const ui::Rect strip = StripOnScreen();
    // Screen y grows upwards, so touching the top edge means yMax equals the screen height. A
    // fixed 320 wide strip is centred: it runs from 110 to 430, with its middle at 540 / 2 = 270.
    EXPECT_NEAR(strip.yMax(), 960.f, 1e-3f);
    EXPECT_NEAR(strip.height, 50.f, 1e-3f);
    EXPECT_NEAR(strip.width, 320.f, 1e-3f);
    EXPECT_NEAR(strip.center().x, 270.f, 1e-3f);
    EXPECT_EQ(BottomBannerHeight(), 0.f) << "a top banner leaves the bottom free";
}

TEST_F(Banners, HideShowAndDestroy)
{
    auto banner = Loaded();
    // Hiding takes the strip off the screen and frees its space but keeps the loaded ad, so Show
    // brings it back without a new load.
    banner->Hide();
    EXPECT_FALSE(GameObject::Find(kBannerStripName));
    EXPECT_EQ(BottomBannerHeight(), 0.f);
    EXPECT_TRUE(banner->IsLoaded());
    banner->Show();
    EXPECT_FLOAT_EQ(BottomBannerHeight(), 50.f);
    EXPECT_EQ(MobileAds::Counters().banner.shown, 1) << "showing again is not a new impression";

    banner->Destroy();
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_EQ(BottomBannerHeight(), 0.f);
    // The loaded flag and the height change at once, but the object is looked for after a frame
    // has run.
    Frames(1);
    EXPECT_FALSE(GameObject::Find("AdBanner"));

    // A load still on its way when its banner goes is dropped.
    int loads = 0;
    {
        // The banner is destroyed at the end of this block, with its load just started. The
        // counter lives outside the block, so a callback that did arrive late would still have a
        // valid place to write.
        BannerView gone(kTestBannerUnitId, AdSize::Banner(), AdPosition::Bottom);
        gone.OnBannerAdLoaded.AddListener([&] { ++loads; });
        gone.LoadAd(AdRequest());
    }
    // One second is twice the 0.5 s load time, so a reply that had not been dropped would have
    // arrived by now.
    RunFor(1.f);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(GameObject::Find("AdBanner"));
}

TEST_F(Banners, AFailedLoadShowsNothingAndARefreshReplacesTheAd)
{
    AdSettings settings = QuickSettings();
    // Settings are switched before the load starts, and back again before the retry on the same
    // banner, which shows that a failure does not spoil the view for later loads.
    settings.noNetwork = true;
    Configure(settings);
    BannerView banner(kTestBannerUnitId, AdSize::Banner(), AdPosition::Bottom);
    std::optional<AdError> failure;
    banner.OnBannerAdLoadFailed.AddListener([&](const AdError& e) { failure = e; });
    banner.LoadAd(AdRequest());
    ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, AdErrorCode::NetworkError);
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_FALSE(GameObject::Find("AdBanner"));

    Configure(QuickSettings());
    int loaded = 0;
    banner.OnBannerAdLoaded.AddListener([&] { ++loaded; });
    banner.LoadAd(AdRequest());
    ASSERT_TRUE(RunUntil([&] { return loaded == 1; }));
    // Kept as a copy, because the next load replaces the ad it is read from.
    const std::string first = AdInspector::Banners().at(0).package;
    banner.LoadAd(AdRequest());
    ASSERT_TRUE(RunUntil([&] { return loaded == 2; }));
    Frames(1);
    ASSERT_EQ(AdInspector::Banners().size(), 1u) << "one strip, with the new ad";
    EXPECT_NE(AdInspector::Banners()[0].package, first);
}

TEST_F(Banners, PressesAreClicksAndTheFullScreenAdCoversTheBanner)
{
    auto banner = Loaded();
    int clicks = 0;
    banner->OnAdClicked.AddListener([&] { ++clicks; });
    ASSERT_TRUE(TapButton(kBannerInstallButtonName));
    // The first tap hits the install button, this one the body of the strip, which covers y from 0
    // to 50. Both count as clicks.
    Tap({60.f, 25.f});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(MobileAds::Counters().banner.clicked, 2);

    LoadInterstitial()->Show();
    Frames(1);
    // This point lies inside the banner strip, so without the overlay it would be a third click.
    Tap({270.f, 25.f});
    EXPECT_EQ(clicks, 2) << "the full-screen ad sits above the banner";
}

}  // namespace
}  // namespace ads_test
