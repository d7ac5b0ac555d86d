/*
 * Builds the element tree of a full-screen ad and returns references to the parts that later move,
 * change or take presses. BuildFullScreenAd makes the canvas and a centred column of fixed size,
 * then calls one helper per region, each writing what it makes into the same FullScreenAdParts.
 * The progress bar and the confirmation exist for rewarded ads alone, so for an interstitial those
 * references stay empty and users have to test them.
 */
#include "platform/ads/FullScreenAdLayout.h"

#include <array>
#include <cstdio>

#include "platform/ads/AdCanvas.h"
#include "platform/ads/AdSprites.h"
#include "platform/ads/AdWidgets.h"
#include "platform/ads/HouseAdArt.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace engine::ads {
namespace {

// The column of the layout, in dp from its top edge.
constexpr float kMargin = 24.f;
constexpr float kArtSize = kArtCardSize;
constexpr float kArtTop = 100.f;
// With the art running from 100 to 560, the bar starts at 574 and, being 12 tall, ends at 586.
// That leaves 18 above the card, which starts at 604.
constexpr float kProgressTop = kArtTop + kArtSize + 14.f;
constexpr float kCardTop = kArtTop + kArtSize + 44.f;
constexpr Vec2 kCardSize{460.f, 180.f};
constexpr float kRadius = 28.f;

// Takes the place and size of what casts the shadow. Callers that anchor at the top add 18 to the
// position, half of the 36 added to the size here, so the shadow grows evenly on both sides before
// it drops by 6.
ui::Image& Shadow(ui::RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float radius)
{
    // A little larger than what casts it and a touch lower, as if lit from above.
    ui::RectTransform& rect = Element(name, parent, anchor, position + Vec2{0.f, -6.f}, size + Vec2{36.f});
    auto& image = Picture(rect, AdSprites::Shadow(), ui::Color{1.f, 1.f, 1.f, 0.55f});
    image.type = ui::Image::Type::Sliced;
    // The corners grow with the enlarged rectangle: a radius of 28 becomes 46. The multiplier is
    // the sprite's own radius over the wanted one, so a larger wanted radius gives a smaller
    // multiplier.
    image.pixelsPerUnitMultiplier = AdSprites::kRoundedRadius / (radius + 18.f);
    return image;
}

void Backdrop(ui::RectTransform& canvas, const HouseAd& ad)
{
    ui::RectTransform& backdrop = ui::CreateElement("AdBackdrop", &canvas);
    ui::Stretch(backdrop);
    // Catches every press that no button of the ad takes, so nothing beneath gets it.
    backdrop.gameObject().AddComponent<ui::Image>().raycastTarget = true;
    backdrop.gameObject().AddComponent<ui::Gradient>().SetColors(ad.backdropTop, ad.backdropBottom);
    // Each entry is x and y as fractions of the backdrop, then the side in dp. With the pivot in
    // the middle, the glow at x 0.95 runs over the right edge.
    constexpr std::array<std::array<float, 3>, 3> kGlows{{{0.1f, 0.85f, 520.f}, {0.95f, 0.45f, 420.f}, {0.2f, 0.1f, 360.f}}};
    for (const auto& [x, y, size] : kGlows) {
        ui::RectTransform& glow = ui::CreateElement("Glow", &backdrop);
        ui::PlaceAt(glow, {x, y}, {0.f, 0.f}, {size, size});
        glow.SetPivot({0.5f, 0.5f});
        Picture(glow, AdSprites::Circle(), ui::Color{1.f, 1.f, 1.f, 0.06f});
    }
}

void TopBar(ui::RectTransform& column, FullScreenAdParts& parts, AdFormat format, bool testAd)
{
    // The sponsor's label starts from this width: at 24 + 56 + 12 = 92 normally, at 148 with the
    // wider test badge.
    const float badgeWidth = testAd ? 112.f : 56.f;
    AdBadge(Element("AdBadge", column, {0.f, 1.f}, {kMargin, -30.f}, {badgeWidth, 36.f}), testAd, 22);
    const bool rewarded = format == AdFormat::Rewarded;
    // The video's countdown needs the room the sponsor's name takes on an interstitial.
    if (!rewarded)
        Label(Element("AdSponsor", column, {0.f, 1.f}, {kMargin + badgeWidth + 12.f, -30.f}, {220.f, 36.f}), "Vornique Games",
              kBodyFont, 22, ui::Color{1.f, 1.f, 1.f, 0.9f}, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);

    ui::RectTransform& close = Element("AdCloseButton", column, {1.f, 1.f}, {-20.f, -22.f}, {64.f, 64.f});
    parts.closeButton = &IconButton(close, AdSprites::Close(), palette::kShade, 0.4f);

    // The countdown sits where the close button will be (interstitial) or beside it (rewarded).
    const Vec2 size{rewarded ? 210.f : 170.f, 48.f};
    // Beside the button on a rewarded ad: the close button is 64 wide and 20 in from the right, so
    // it reaches 84, and the pill at 100 leaves a gap of 16.
    ui::RectTransform& pill = Element("AdCountdown", column, {1.f, 1.f}, {rewarded ? -100.f : -20.f, -30.f}, size);
    parts.countdown = &pill.gameObject();
    parts.countdownBack = &RoundedImage(pill, palette::kShade, 24.f);
    ui::RectTransform& check = Element("Check", pill, {0.f, 0.5f}, {14.f, 0.f}, {24.f, 24.f});
    Picture(check, AdSprites::Check());
    check.gameObject().SetActive(false);
    parts.countdownCheck = &check.gameObject();
    ui::RectTransform& text = ui::CreateElement("Label", &pill);
    // The check ends at 14 + 24 = 38, so FullScreenAdView::Refresh moves the label's left edge
    // from 12 to 40 while the check shows.
    ui::Stretch(text, {12.f, 0.f, 12.f, 0.f});
    parts.countdownText = &Label(text, "", kBodyFont, 22, palette::kWhite, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
}

void ArtCard(ui::RectTransform& column, FullScreenAdParts& parts, const HouseAdPictures& pictures)
{
    Shadow(column, "AdArtShadow", {0.5f, 1.f}, {0.f, -kArtTop + 18.f}, Vec2{kArtSize}, kRadius);
    ui::RectTransform& art = Element("AdArt", column, {0.5f, 1.f}, {0.f, -kArtTop}, Vec2{kArtSize});
    auto& image = Picture(art, pictures.art);
    // The button added below gets its presses through this image.
    image.raycastTarget = true;
    // Pressing the art is pressing the ad, as on any ad.
    auto& press = art.gameObject().AddComponent<ui::Button>();
    press.transition = ui::Selectable::Transition::None;
    parts.artButton = &press;
    // Cuts the hero at the card's edge when its motion carries it further.
    art.gameObject().AddComponent<ui::RectMask>();

    ui::RectTransform& hero = ui::CreateElement("AdHero", &art);
    // Both anchors sit on one point, so the anchored position is an offset from the hero's resting
    // place. FullScreenAdView::Refresh overwrites that offset as the motion runs.
    hero.SetAnchors(pictures.heroAnchor, pictures.heroAnchor);
    hero.SetPivot({0.5f, 0.5f});
    // The size is a share of the card's side: 0.46 gives 460 * 0.46 = 211.6 dp.
    hero.SetSizeDelta(Vec2{kArtSize * pictures.heroSize});
    hero.SetAnchoredPosition({0.f, 0.f});
    Picture(hero, pictures.hero);
    parts.hero = &hero;
    parts.heroAnchor = pictures.heroAnchor;
}

void ProgressBar(ui::RectTransform& column, FullScreenAdParts& parts)
{
    ui::RectTransform& track = Element("AdProgress", column, {0.5f, 1.f}, {0.f, -kProgressTop}, {kArtSize, 12.f});
    RoundedImage(track, ui::Color{1.f, 1.f, 1.f, 0.25f}, 6.f);
    ui::RectTransform& fill = ui::CreateElement("Fill", &track);
    // Starts with no width, both anchors on the left edge. The view later moves the right anchor
    // to the share of the video played, so the fill needs no width of its own.
    fill.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    fill.SetOffsetMin({0.f, 0.f});
    fill.SetOffsetMax({0.f, 0.f});
    RoundedImage(fill, palette::kYellow, 6.f);
    parts.progressFill = &fill;
}

std::string RatingText(float rating)
{
    // One decimal is kept even for whole ratings, so 4 reads "4.0". snprintf ends the text within
    // the 16 bytes, which makes data() fit to return as a string.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%.1f", static_cast<double>(rating));
    return text.data();
}

void GameCard(ui::RectTransform& column, const HouseAd& ad, const HouseAdPictures& pictures)
{
    Shadow(column, "AdCardShadow", {0.5f, 1.f}, {0.f, -kCardTop + 18.f}, kCardSize, kRadius);
    ui::RectTransform& card = Element("AdCard", column, {0.5f, 1.f}, {0.f, -kCardTop}, kCardSize);
    RoundedImage(card, palette::kWhite, kRadius);
    Picture(Element("AdIcon", card, {0.f, 0.5f}, {22.f, 0.f}, {124.f, 124.f}), pictures.icon);

    constexpr float kTextLeft = 166.f;
    // 460 - 166 - 18 = 276 dp. The icon ends at 22 + 124 = 146, which leaves 20 before the text.
    constexpr float kTextWidth = kCardSize.x - kTextLeft - 18.f;
    ui::Text& title = Label(Element("AdTitle", card, {0.f, 1.f}, {kTextLeft, -20.f}, {kTextWidth, 46.f}), ad.title, kTitleFont,
                            38, palette::kInk, ui::TextAnchor::MiddleLeft);
    // A long title shrinks from 38 down to 26 to stay within its box.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 26;
    title.resizeTextMaxSize = 38;
    Label(Element("AdTagline", card, {0.f, 1.f}, {kTextLeft, -68.f}, {kTextWidth, 62.f}), ad.tagline, kBodyFont, 22,
          palette::kSoftInk, ui::TextAnchor::UpperLeft, ui::FontStyle::Bold);

    for (int i = 0; i < 5; ++i) {
        const float x = kTextLeft + 26.f * static_cast<float>(i);
        // Stars are whole, rounded at the half: a rating of 4.4 lights four, since 4.5 is above
        // it, and 4.5 lights all five.
        const bool lit = static_cast<float>(i) + 0.5f <= ad.rating;
        Picture(Element("Star", card, {0.f, 0.f}, {x, 18.f}, {24.f, 24.f}), AdSprites::Star(),
                lit ? palette::kYellow : ui::Color{0.8f, 0.84f, 0.86f, 1.f});
    }
    // The last star ends at 104 + 24 = 128 from the text's left edge, so the number at 136 follows
    // after 8.
    Label(Element("AdRating", card, {0.f, 0.f}, {kTextLeft + 136.f, 14.f}, {140.f, 32.f}), RatingText(ad.rating) + "  FREE",
          kBodyFont, 22, palette::kSoftInk, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
}

void ConfirmPanel(ui::RectTransform& canvas, FullScreenAdParts& parts)
{
    ui::RectTransform& dim = ui::CreateElement("AdConfirm", &canvas);
    // Stretched over the canvas, not the column, so the dimming also covers the room outside the
    // reference size.
    ui::Stretch(dim);
    auto& dimImage = dim.gameObject().AddComponent<ui::Image>();
    dimImage.SetColor(palette::kDim);

    // The height follows from the buttons: the lower one starts at 284 and is 84 tall, ending at
    // 368, which leaves 28 beneath it.
    constexpr Vec2 kPanel{440.f, 396.f};
    Shadow(dim, "Shadow", {0.5f, 0.5f}, {0.f, 0.f}, kPanel, kRadius);
    ui::RectTransform& panel = Element("AdConfirmPanel", dim, {0.5f, 0.5f}, {0.f, 0.f}, kPanel);
    RoundedImage(panel, palette::kWhite, kRadius);
    Label(Element("Title", panel, {0.5f, 1.f}, {0.f, -30.f}, {400.f, 50.f}), "Close video?", kTitleFont, 40, palette::kInk);
    Label(Element("Body", panel, {0.5f, 1.f}, {0.f, -88.f}, {400.f, 64.f}), "You will lose your reward.", kBodyFont, 26,
          palette::kSoftInk, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    ui::RectTransform& resume = Element("AdResumeButton", panel, {0.5f, 1.f}, {0.f, -176.f}, {360.f, 84.f});
    parts.resumeButton = &PillButton(resume, "RESUME", palette::kGreen, palette::kGreenEdge, 34);
    ui::RectTransform& close = Element("AdConfirmCloseButton", panel, {0.5f, 1.f}, {0.f, -284.f}, {360.f, 84.f});
    parts.confirmCloseButton = &PillButton(close, "CLOSE VIDEO", palette::kRed, palette::kRedEdge, 30);
    // Hidden until the view asks for confirmation; its Refresh switches this whole branch on and
    // off.
    dim.gameObject().SetActive(false);
    parts.confirmPanel = &dim.gameObject();
}

}  // namespace

FullScreenAdParts BuildFullScreenAd(AdFormat format, const HouseAd& ad, bool testAd)
{
    FullScreenAdParts parts;
    ui::RectTransform& canvas = CreateAdCanvas("AdOverlay", kFullScreenSortingOrder);
    parts.root = &canvas.gameObject();
    // Lets the view fade the whole overlay through a single alpha.
    parts.group = &canvas.gameObject().AddComponent<ui::CanvasGroup>();
    const HouseAdPictures& pictures = PicturesOf(ad);

    Backdrop(canvas, ad);
    // The layout is made for the reference size, centred; the backdrop fills any spare room.
    ui::RectTransform& column = Element("AdContent", canvas, {0.5f, 0.5f}, {0.f, 0.f}, kReferenceSize);
    TopBar(column, parts, format, testAd);
    ArtCard(column, parts, pictures);
    if (format == AdFormat::Rewarded) ProgressBar(column, parts);
    GameCard(column, ad, pictures);

    ui::RectTransform& install = Element("AdInstallButton", column, {0.5f, 0.f}, {0.f, 58.f}, {420.f, 84.f});
    parts.installButton = &PillButton(install, "INSTALL", palette::kGreen, palette::kGreenEdge, 36);
    // Relies on PillButton having put an AdButtonFeedback on the element.
    install.gameObject().GetComponent<AdButtonFeedback>()->pulse = true;

    if (format == AdFormat::Rewarded) ConfirmPanel(canvas, parts);
    return parts;
}

}  // namespace engine::ads
