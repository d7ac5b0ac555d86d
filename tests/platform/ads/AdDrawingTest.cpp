// The overlays drawn by the real renderer offscreen at 540 x 960: the full-screen ad hides the
// game entirely, the banner takes the bottom strip and no more, and every house ad draws its
// card, texts and buttons. Set VQ_TEST_PICTURES to a folder to keep the frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/device/ScreenCapture.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "tests/platform/ads/AdsTestScene.h"

namespace ads_test {
namespace {

// Renders the ad overlays into an offscreen frame and judges them by counting pixels of known
// colours. A test builds a scene, lets game time run, calls Draw for a frame and passes rectangles
// of it to Count with a colour test. A magenta layer stands for the game, so any magenta left
// shows where an ad does not cover it. The GL context is shared by the whole suite, while each
// test gets its own renderer.
struct Rgb {
    int r, g, b;
};

class AdDrawing : public AdsTest {
protected:
    static void SetUpTestSuite()
    {
        // The context is created once and kept for later tests. If that fails, the error text is
        // kept too and each test is skipped with it.
        if (!context) context = gl::OffscreenContext::Create(contextError);
    }
    void SetUp() override
    {
        AdsTest::SetUp();
        if (!context) GTEST_SKIP() << "no offscreen GL ES 3 context: " << contextError;
        std::string error;
        gl::RendererSettings settings;
        settings.shadows = false;
        renderer = gl::Renderer::Create(settings, error);
        ASSERT_TRUE(renderer) << error;
    }
    // This also runs after a skipped set-up, when the renderer is still null. The scene is cleared
    // first, while the renderer and its context still exist.
    void TearDown() override
    {
        Engine::Get().Reset();
        renderer.reset();
        AdsTest::TearDown();
    }

    // The game's screen beneath, in a colour no house ad uses.
    void MagentaGame()
    {
        auto& canvas = ui::CreateElement("GameCanvas");
        canvas.gameObject().AddComponent<ui::Canvas>();
        auto& full = ui::CreateElement("Game", &canvas);
        ui::Stretch(full);
        full.gameObject().AddComponent<ui::Image>().SetColor({1.f, 0.f, 1.f, 1.f});
    }
    Image Draw(const std::string& label)
    {
        // One frame runs before rendering so that changes made just before the call are in the
        // picture. If nothing can be captured the image is empty and no file is written.
        Frames(1);
        renderer->Render(Screen::width(), Screen::height());
        Image image = renderer->Capture().value_or(Image{});
        if (const char* folder = std::getenv("VQ_TEST_PICTURES"); folder && image.width > 0)
            ScreenCapture::WritePng(image, std::string(folder) + "/Ads." + label + ".png");
        return image;
    }
    // y counted from the bottom, as the screen is.
    static Rgb At(const Image& image, int x, int y)
    {
        // Rows are stored from the top, four bytes per pixel. In a 540 x 960 frame the bottom left
        // pixel is at (959 * 540 + 0) * 4 = 2071440. x and y must lie inside the image.
        const std::size_t at = (static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                                static_cast<std::size_t>(x)) *
                               4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    }
    // x1 and y1 are exclusive, so 0, 0, 540, 50 covers exactly 27000 pixels.
    static int Count(const Image& image, int x0, int y0, int x1, int y1, bool (*test)(Rgb))
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(image, x, y)) ? 1 : 0;
        return n;
    }
    // The limits leave room for blended edges. Ink needs g below 100 and Green above 120, so no
    // pixel counts as both.
    static bool Magenta(Rgb c) { return c.r > 230 && c.g < 30 && c.b > 230; }
    static bool Ink(Rgb c) { return c.r < 90 && c.g < 100 && c.b < 110; }
    static bool Green(Rgb c) { return c.g > 120 && c.r < 110 && c.b < 110; }

    std::unique_ptr<gl::Renderer> renderer;
    static inline std::unique_ptr<gl::OffscreenContext> context;
    static inline std::string contextError;
};

TEST_F(AdDrawing, FullScreenAdHidesTheGameEntirely)
{
    MagentaGame();
    // Of 518400 pixels nearly all must be magenta first; otherwise the zero counts below would
    // prove nothing.
    ASSERT_GT(Count(Draw("Game"), 0, 0, 540, 960, Magenta), 500000);
    auto ad = LoadRewarded();
    ad->Show({});
    RunFor(0.5f);
    const Image frame = Draw("RewardedOverGame");
    // Checked before counting, because an empty capture has no pixels to read.
    ASSERT_EQ(frame.width, 540);
    EXPECT_EQ(Count(frame, 0, 0, 540, 960, Magenta), 0);
    // Tapping close half a second in must not uncover the game either.
    ASSERT_TRUE(TapButton(kCloseButtonName));
    EXPECT_EQ(Count(Draw("RewardedConfirm"), 0, 0, 540, 960, Magenta), 0);
}

TEST_F(AdDrawing, BannerTakesTheBottomStripOnly)
{
    MagentaGame();
    BannerView banner(kTestBannerUnitId, AdSize::CurrentOrientationAnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
    banner.LoadAd(AdRequest());
    RunFor(0.6f);
    const Image frame = Draw("Banner");
    EXPECT_EQ(Count(frame, 0, 0, 540, 50, Magenta), 0) << "the strip covers the bottom 50 pixels";
    // Rows 50 and 51 are left unchecked as the strip's border. Above them each of the 540 * 908 =
    // 490320 pixels must still be magenta.
    EXPECT_EQ(Count(frame, 0, 52, 540, 960, Magenta), 540 * (960 - 52)) << "and nothing above it";
    EXPECT_GT(Count(frame, 40, 0, 540, 50, Ink), 30) << "its title is drawn";
    EXPECT_GT(Count(frame, 400, 0, 540, 50, Green), 300) << "and its install button";
}

TEST_F(AdDrawing, EveryHouseAdDrawsItsCard)
{
    for (const HouseAd& ad : HouseAds()) {
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            FullScreenAdView::Setup setup;
            setup.format = format;
            setup.creative = &ad;
            setup.closeAfterSeconds = 3.f;
            setup.videoSeconds = 4.f;
            FullScreenAdView& view = FullScreenAdView::Open(setup, nullptr, {});
            // 4.2 seconds is past the 4 second video, so the rewarded ad is drawn in its finished
            // state. The interstitial is drawn before its close delay of 3 seconds is over.
            RunFor(format == AdFormat::Rewarded ? 4.2f : 1.f);
            const Image frame = Draw(ad.id + (format == AdFormat::Rewarded ? ".Rewarded" : ".Interstitial"));
            // The card's title and tagline (dark ink on white), the green install button.
            EXPECT_GT(Count(frame, 60, 180, 480, 356, Ink), 400) << ad.title;
            // The area holds 340 * 60 = 20400 pixels, so the button has to fill about half of it.
            EXPECT_GT(Count(frame, 100, 70, 440, 130, Green), 10000) << ad.title;
            // The view is dismissed and given a frame to go, so the next card is not drawn
            // together with this one.
            view.Dismiss();
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace ads_test
