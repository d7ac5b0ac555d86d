/*
 * Builds a banner as a canvas holding a strip fixed to one screen edge, and reports its size in
 * pixels. Create places the strip and passes it to Content, which lays out the badge, icon, texts
 * and install button from fixed widths and the banner's height. The click callback goes to both
 * the strip and the install button. The setup is stored in the view, on the canvas object, and the
 * size queries read it from there.
 */
#include "platform/ads/BannerAdView.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/ads/AdCanvas.h"
#include "platform/ads/AdSprites.h"
#include "platform/ads/AdWidgets.h"
#include "platform/ads/HouseAdArt.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace engine::ads {
namespace {

constexpr float kTabWidth = 34.f;
constexpr float kInstallWidth = 112.f;

std::string RatingText(float rating)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%.1f", static_cast<double>(rating));
    return text.data();
}

void Content(ui::RectTransform& strip, const BannerAdView::Setup& setup, const std::function<void()>& onClick)
{
    // The creative must be set: it is dereferenced here without a test.
    const HouseAd& ad = *setup.creative;
    const HouseAdPictures& pictures = PicturesOf(ad);
    const float height = static_cast<float>(setup.size.height());

    // A thin line in the game's colour where the banner meets the game.
    ui::RectTransform& line = ui::CreateElement("Edge", &strip);
    // A bottom banner meets the game at its top edge (1), a top banner at its lower edge (0). The
    // pivot uses the same value, which keeps the 2 dp line inside the strip.
    const float edgeAt = setup.position == AdPosition::Bottom ? 1.f : 0.f;
    line.SetAnchors({0.f, edgeAt}, {1.f, edgeAt});
    line.SetPivot({0.5f, edgeAt});
    line.SetSizeDelta({0.f, 2.f});
    line.SetAnchoredPosition({0.f, 0.f});
    line.gameObject().AddComponent<ui::Image>().SetColor(ad.primary);
    // The decorations let the pointer through, so a press on them reaches the strip's own button.
    line.gameObject().GetComponent<ui::Image>()->raycastTarget = false;

    ui::RectTransform& tab = ui::CreateElement("AdBadge", &strip);
    tab.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    tab.SetPivot({0.f, 0.5f});
    tab.SetSizeDelta({kTabWidth, 0.f});
    tab.SetAnchoredPosition({0.f, 0.f});
    ui::Image& tabImage = tab.gameObject().AddComponent<ui::Image>();
    tabImage.SetColor(palette::kYellow);
    tabImage.raycastTarget = false;
    Label(tab, "Ad", kTitleFont, 20, palette::kInk);

    const float iconSize = height - 10.f;
    Picture(Element("AdIcon", strip, {0.f, 0.5f}, {kTabWidth + 8.f, 0.f}, Vec2{iconSize}), pictures.icon);

    // At a height of 50 the icon is 40 dp wide and starts at 42, so the texts start at 34 + 8 + 40
    // + 10 = 92.
    const float textLeft = kTabWidth + 8.f + iconSize + 10.f;
    ui::RectTransform& title = ui::CreateElement("AdTitle", &strip);
    title.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    title.SetPivot({0.f, 1.f});
    // The title takes the upper half, from 2 dp below the top to 2 dp below the middle. On the
    // right it stops 128 dp short: the 112 dp button, its 10 dp margin and a gap of 6.
    title.SetOffsetMin({textLeft, -height * 0.5f - 2.f});
    title.SetOffsetMax({-(kInstallWidth + 16.f), -2.f});
    ui::Text& titleText = Label(title, ad.title, kTitleFont, 22, palette::kInk, ui::TextAnchor::LowerLeft);
    titleText.resizeTextForBestFit = true;
    titleText.resizeTextMinSize = 20;
    titleText.resizeTextMaxSize = 22;

    for (int i = 0; i < 5; ++i) {
        // A star lights once the rating reaches its half: 4.5 lights all five, 4.4 only four.
        const bool lit = static_cast<float>(i) + 0.5f <= ad.rating;
        // Five 16 dp stars in steps of 18 end at 88, which leaves 8 dp before the rating text at
        // 96.
        Picture(Element("Star", strip, {0.f, 0.f}, {textLeft + 18.f * static_cast<float>(i), height * 0.5f - 19.f}, {16.f, 16.f}),
                AdSprites::Star(), lit ? palette::kYellow : ui::Color{0.8f, 0.84f, 0.86f, 1.f});
    }
    // A test ad says so where the rating goes.
    Label(Element("AdRating", strip, {0.f, 0.f}, {textLeft + 96.f, height * 0.5f - 24.f}, {100.f, 26.f}),
          setup.testAd ? "Test ad" : RatingText(ad.rating), kBodyFont, 20, palette::kSoftInk, ui::TextAnchor::MiddleLeft,
          ui::FontStyle::Bold);

    // A 50 dp banner gets a 36 dp button; the cap of 44 is reached at a height of 58.
    const float buttonHeight = std::min(height - 14.f, 44.f);
    ui::RectTransform& install =
        Element("AdBannerInstallButton", strip, {1.f, 0.5f}, {-10.f, 0.f}, {kInstallWidth, buttonHeight});
    PillButton(install, "INSTALL", palette::kGreen, palette::kGreenEdge, 20).onClick.AddListener(onClick);
}

}  // namespace

BannerAdView& BannerAdView::Create(const Setup& setup, std::function<void()> onClick)
{
    ui::RectTransform& canvas = CreateAdCanvas("AdBanner", kBannerSortingOrder);
    const bool bottom = setup.position == AdPosition::Bottom;
    // Serves as anchor and pivot alike, so the strip lies against its edge and extends inward from
    // it.
    const float y = bottom ? 0.f : 1.f;
    const float height = static_cast<float>(setup.size.height());

    ui::RectTransform& strip = ui::CreateElement("AdBannerStrip", &canvas);
    // With anchors at both sides the strip follows the canvas width, and a size delta of 0 adds
    // nothing to it. In the other branch the anchors coincide, so the size delta is the width
    // itself.
    if (setup.size.fullWidth()) {
        strip.SetAnchors({0.f, y}, {1.f, y});
        strip.SetSizeDelta({0.f, height});
    } else {
        strip.SetAnchors({0.5f, y}, {0.5f, y});
        strip.SetSizeDelta({static_cast<float>(setup.size.width()), height});
    }
    strip.SetPivot({0.5f, y});
    strip.SetAnchoredPosition({0.f, 0.f});
    strip.gameObject().AddComponent<ui::Image>().SetColor(palette::kWhite);
    auto& press = strip.gameObject().AddComponent<ui::Button>();
    press.transition = ui::Selectable::Transition::None;
    press.onClick.AddListener(onClick);
    Content(strip, setup, onClick);

    auto& view = canvas.gameObject().AddComponent<BannerAdView>();
    // The copy holds just a pointer to the creative, so the ad must outlive the view for
    // creative() to stay valid.
    view.setup_ = setup;
    return view;
}

float BannerAdView::HeightInPixels() const { return static_cast<float>(setup_.size.height()) * PixelsPerDp(); }

float BannerAdView::WidthInPixels() const
{
    if (setup_.size.fullWidth()) return static_cast<float>(Screen::width());
    // Capped at the screen: 320 dp at 4 pixels per dp is 1280, reported as 1080 on a screen 1080
    // pixels wide.
    return std::min(static_cast<float>(setup_.size.width()) * PixelsPerDp(), static_cast<float>(Screen::width()));
}

}  // namespace engine::ads
