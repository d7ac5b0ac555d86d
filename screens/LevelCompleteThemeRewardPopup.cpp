/*
 * Builds two popups with one layout, so the frame, the progress bar and the question mark come
 * from shared helpers. In both, the reward panel starts hidden at the question mark's place, and
 * the offer button shares its place with a confirmation. The controllers receive references to the
 * widgets they change. The entry animator instead works by names: event names that the controllers
 * expose, a trigger they set, and paths to the button and its confirmation.
 */
#include "screens/LevelCompleteThemeRewardPopup.h"

#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/LevelCompleteThemeNotAvailable.h"
#include "screens/LevelCompleteThemeUnlocked.h"
#include "screens/ThemePopupParts.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;

namespace {

constexpr float kHeight = 720.f;
// Shared by the question mark and the theme showcase, so that one can take the other's place
// without the layout moving.
constexpr Vec2 kReveal{240.f, 170.f};
// Paths from the popup's root, for its animator.
const std::string kBody = "Panel/Face/Body/";

// The title is only a start: both builders pass frame.title to their controller as levelText,
// which gets the full text in Awake.
Kit::PopupFrame Frame(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "LEVEL";
    options.height = kHeight;
    options.header = Kit::HeaderStyle::Ribbon;
    options.headerColour = Kit::Palette::Green;
    return Kit::BuildPopupFrame(root, options);
}

// Holds references to widgets created under the popup, not copies, so it is good only while those
// widgets exist. The builders use it just to pass them on to the controller.
struct Bar {
    ui::Image& fill;
    ui::Text& percent;
};
// top is measured from the body's upper edge and negative values go down, so -126 puts the strip
// 126 below it. The width leaves one margin free on either side.
Bar ProgressBar(ui::RectTransform& body, float top)
{
    auto& progress = ui::CreateElement("ThemeProgress", &body);
    ui::PlaceAt(progress, {0.5f, 1.f}, {0.f, top}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 40.f});
    auto bar = Kit::MakeProgressBar(progress, "Bar");
    ui::PlaceAt(bar.rect, {0.5f, 0.5f}, {0.f, 0.f}, bar.rect.size());
    ui::Text& percent = Kit::Label(bar.rect, "Percent", "0%", Kit::Styles::ButtonLabel(Kit::Palette::Gold, Kit::Type::Smallest));
    return {bar.fill, percent};
}

// The question mark that stands where the reward will show.
engine::GameObject& Question(ui::RectTransform& body, float top)
{
    auto& rect = ui::CreateElement("ThemeQuestion", &body);
    ui::PlaceAt(rect, {0.5f, 1.f}, {0.f, top}, kReveal);
    auto& well = rect.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(well, 22.f);
    well.SetColor(Kit::Palette::DeepBlue);
    // The well is decoration and must not take taps.
    well.raycastTarget = false;
    Kit::Label(rect, "Mark", "?", Kit::Styles::Title(96));
    // Gives the well and its mark one common alpha, so they can be faded as a single piece.
    rect.gameObject().AddComponent<ui::CanvasGroup>();
    return rect.gameObject();
}

}  // namespace

void BuildLevelCompleteThemeRewardPopup(engine::GameObject& root)
{
    Kit::PopupFrame frame = Frame(root);
    auto& c = root.AddComponent<LevelCompleteThemeUnlocked>();
    root.AddComponent<CoinShowHide>();
    c.levelText = &frame.title;
    // The order is fixed by SetHeaderText, which takes index 0 for a road and 1 for a trail.
    c.headerSprites = {HeaderWords("Road", "NEW ROAD!"), HeaderWords("Trail", "NEW TRAIL!")};
    ui::RectTransform& body = frame.body;

    c.headerImage = &AddPicture(body, "Header", c.headerSprites.front(), {0.5f, 1.f}, {0.f, -40.f}, {330.f, 77.f});
    Bar bar = ProgressBar(body, -126.f);
    c.fillImage = &bar.fill;
    c.fillAmountText = &bar.percent;

    c.themeQuestionObj = &Question(body, -184.f);
    // Same anchor, offset and size as the question mark above, which it replaces when the bar is
    // full.
    ThemeShowcase theme = AddThemeShowcase(body, "ThemeItem", {0.5f, 1.f}, {0.f, -184.f}, kReveal);
    c.themeItemObj = &theme.rect.gameObject();
    c.themeIcon = &theme.icon;
    c.themeNameText = &theme.name;
    // Stays hidden until the fill step reveals it, so the theme is not given away early.
    theme.rect.gameObject().SetActive(false);

    auto unlock = Kit::MakeButton(body, "UnlockThemeButton", Kit::ButtonKind::Video, "UNLOCK", 300.f);
    // Anchored to the body's lower edge with the pivot at the button's own bottom. The offset of
    // one button height and two gaps keeps the space below free for the leave row.
    ui::PlaceAt(unlock.rect, {0.5f, 0.f}, {0.f, Kit::Size::ButtonHeight + 2 * Kit::Size::Gap}, unlock.rect.size());
    unlock.rect.SetPivot({0.5f, 0.f});
    c.unlockThemeAnimation = &AddAttentionPulse(unlock.face.gameObject());
    OnClick(unlock, c, &LevelCompleteThemeUnlocked::ThemeUnlockedButton);
    // Takes the unlock button's exact place, so the payoff can swap one for the other.
    auto& unlocked = AddConfirmation(body, "ThemeUnlocked", "UNLOCKED!", 300.f);
    ui::PlaceAt(unlocked, {0.5f, 0.f}, {0.f, Kit::Size::ButtonHeight + 2 * Kit::Size::Gap}, unlocked.size());
    unlocked.SetPivot({0.5f, 0.f});

    LeaveRow row = AddThemeLeaveRow(body, "NextButton", "LOSE ROAD");
    // Kept because the controller rewrites it twice: first with the type drawn, such as LOSE
    // TRAIL, then with NEXT once the theme is won.
    c.loseText = row.main.label;
    OnClick(row.main, c, &LevelCompleteThemeUnlocked::NextButtonClick);
    OnClick(row.theme, c, &LevelCompleteThemeUnlocked::ThemeButton);
    OnClick(row.home, c, &LevelCompleteThemeUnlocked::HomeButton);

    // The paths are made of the object names used above, so renaming the button or the
    // confirmation means changing them here too. The trigger "Unlock" is the one UnlockThemeReward
    // sets. The event at 1.3 has to stay last, because it disables this animator.
    c.entryAnimation =
        &AddEntryAndPayoff(root, {{0.45f, "FillAnimation"}, {1.1f, "ShowRateUsPopUp"}, {1.3f, "PlayUnlockThemeAnimation"}},
                           "Unlock", kBody + "UnlockThemeButton", kBody + "ThemeUnlocked");
    Kit::ConfettiBurst(frame.panel, {0.f, 160.f});
}

void BuildLevelCompleteThemeNotAvailablePopup(engine::GameObject& root)
{
    Kit::PopupFrame frame = Frame(root);
    auto& c = root.AddComponent<LevelCompleteThemeNotAvailable>();
    root.AddComponent<CoinShowHide>();
    c.levelText = &frame.title;
    ui::RectTransform& body = frame.body;

    // Takes the place the header picture has in the other popup. The text is empty until
    // Set_Data_And_Ui knows which type is due.
    auto& about = ui::CreateElement("About", &body);
    ui::PlaceAt(about, {0.5f, 1.f}, {0.f, -40.f}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 70.f});
    c.aboutText = &Kit::Label(about, "Text", "", Kit::Styles::Body());
    Bar bar = ProgressBar(body, -126.f);
    c.fillImage = &bar.fill;
    c.fillAmountText = &bar.percent;

    c.themeQuestionObj = &Question(body, -184.f);
    auto& coins = ui::CreateElement("CoinItem", &body);
    // Sits where the question mark is but is 60 wider, 300 in all, the same width as the claim
    // button.
    ui::PlaceAt(coins, {0.5f, 1.f}, {0.f, -184.f}, {kReveal.x + 60.f, kReveal.y});
    auto& well = coins.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(well, 22.f);
    well.SetColor(Kit::Palette::PanelInset);
    well.raycastTarget = false;
    AddPicture(coins, "Coin", Kit::Sprites::Coin(), {0.5f, 1.f}, {0.f, -12.f}, {76.f, 76.f});
    auto& amount = ui::CreateElement("Amount", &coins);
    ui::PlaceAt(amount, {0.5f, 0.f}, {0.f, 8.f}, {kReveal.x + 40.f, 56.f});
    Kit::TextStyle style = Kit::Styles::Title(48);
    style.color = Kit::Palette::Yellow;
    // Replaced in Awake by the amount drawn, for example +250.
    c.coinText = &Kit::Label(amount, "Text", "+0", style);
    // The controller's themeItemObj is the coin panel in this popup; the fill step reveals it as
    // it would a theme.
    c.themeItemObj = &coins.gameObject();
    coins.gameObject().SetActive(false);

    auto claim = Kit::MakeButton(body, "WatchVideoButton", Kit::ButtonKind::Video, "CLAIM", 300.f);
    ui::PlaceAt(claim.rect, {0.5f, 0.f}, {0.f, Kit::Size::ButtonHeight + 2 * Kit::Size::Gap}, claim.rect.size());
    claim.rect.SetPivot({0.5f, 0.f});
    c.watchVideoAnimation = &AddAttentionPulse(claim.face.gameObject());
    OnClick(claim, c, &LevelCompleteThemeNotAvailable::RewardButton);
    auto& claimed = AddConfirmation(body, "CoinsClaimed", "CLAIMED!", 300.f);
    ui::PlaceAt(claimed, {0.5f, 0.f}, {0.f, Kit::Size::ButtonHeight + 2 * Kit::Size::Gap}, claimed.size());
    claimed.SetPivot({0.5f, 0.f});

    // The main label is not handed to the controller, since it reads NEXT both before and after
    // the claim.
    LeaveRow row = AddLeaveRow(body, "NextButton", "NEXT");
    OnClick(row.main, c, &LevelCompleteThemeNotAvailable::NextButtonClick);
    OnClick(row.theme, c, &LevelCompleteThemeNotAvailable::ThemeButton);
    OnClick(row.home, c, &LevelCompleteThemeNotAvailable::HomeButton);

    // The trigger "GiveCoin" must match the one GiveReward sets, and both paths must match the
    // object names given above.
    c.entryAnimation =
        &AddEntryAndPayoff(root, {{0.45f, "FillAnimation"}, {1.1f, "ShowRateUsPopUp"}, {1.3f, "PlayWatchVideoButtonAnimation"}},
                           "GiveCoin", kBody + "WatchVideoButton", kBody + "CoinsClaimed");
    Kit::ConfettiBurst(frame.panel, {0.f, 160.f});
}

}  // namespace Screens
