/*
 * Builds the two boss challenge popups in code. Each builder makes a frame, adds the controller
 * and a CoinShowHide to the root, then creates the body's elements and hands the controller
 * references to those it updates later. Buttons are bound to controller methods directly, while
 * the complete popup's timed steps reach its controller by method name.
 */
#include "screens/BossChallengePopups.h"

#include "flow/CommonGameData.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/BossChallengeCompleteController.h"
#include "screens/BossChallengeStartController.h"
#include "screens/CoinShowHide.h"
#include "screens/PopupParts.h"
#include "screens/RewardSlider.h"
#include "screens/kit/Art.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using Manager::CommonGameData;

void BuildBossChallengeStartPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "BOSS CHALLENGE";
    options.height = 600.f;
    options.headerColour = Kit::Hex(0x6A1B9A);
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<BossChallengeStartController>();
    root.AddComponent<CoinShowHide>();
    ui::RectTransform& body = frame.body;

    auto& badge = ui::CreateElement("Trophy", &body);
    ui::PlaceAt(badge, {0.5f, 1.f}, {0.f, -4.f}, {116.f, 116.f});
    auto& disc = badge.gameObject().AddComponent<ui::Image>();
    disc.sprite = Kit::Sprites::Round();
    disc.SetColor(Kit::Hex(0xF3E5F5));
    // The disc is decoration, so it must not catch touches.
    disc.raycastTarget = false;
    AddPicture(badge, "Icon", Kit::Sprites::IconSprite(Kit::Icon::Challenge), {0.5f, 0.5f}, {0.f, 0.f}, {70.f, 70.f})
        .SetColor(Kit::Hex(0x6A1B9A));

    // Every fifth boss challenge runs against the clock, the others against a move limit.
    const int next = CommonGameData::BossChallengeNumber() + 1;
    const bool timed = next % CommonGameData::GiantBossChallengeInterval == 0;
    auto& about = ui::CreateElement("About", &body);
    // The width leaves one margin free on either side of the popup.
    ui::PlaceAt(about, {0.5f, 1.f}, {0.f, -126.f}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 60.f});
    Kit::Label(about, "Text", timed ? "Clear the lot before the clock runs out!" : "Clear the lot within the move limit!",
               Kit::Styles::Body());
    c.coinText = &AddCoinReward(body, {0.5f, 1.f}, {0.f, -190.f});

    auto skip = Kit::MakeButton(body, "SkipButton", Kit::ButtonKind::Secondary, "NO THANKS", 260.f);
    // One button height plus a gap above the bottom edge keeps this button clear of the leave row.
    ui::PlaceAt(skip.rect, {0.5f, 0.f}, {0.f, Kit::Size::ButtonHeight + Kit::Size::Gap}, skip.rect.size());
    // With the pivot on the lower edge, the offset above measures to the button's bottom instead
    // of its middle.
    skip.rect.SetPivot({0.5f, 0.f});
    OnClick(skip, c, &BossChallengeStartController::SkipButton);
    LeaveRow row = AddLeaveRow(body, "PlayButton", "PLAY");
    OnClick(row.main, c, &BossChallengeStartController::PlayButtonClick);
    OnClick(row.theme, c, &BossChallengeStartController::ThemeButton);
    OnClick(row.home, c, &BossChallengeStartController::HomeButton);
}

void BuildBossChallengeCompletePopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "BOSS CHALLENGE";
    options.height = 600.f;
    options.header = Kit::HeaderStyle::Ribbon;
    options.headerColour = Kit::Hex(0x6A1B9A);
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<BossChallengeCompleteController>();
    root.AddComponent<CoinShowHide>();
    // The frame's own title serves as levelText, so the controller rewrites it rather than a
    // separate label.
    c.levelText = &frame.title;
    // The controller's Awake throws on an empty list, so the headers must be in place before it
    // runs.
    c._leftHeaders = CheerHeaders();
    ui::RectTransform& body = frame.body;

    // The first header is only a starting picture, which SetLeftHeaderText replaces with a random
    // one; front() needs a non-empty list.
    c.headerImage = &AddPicture(body, "Header", c._leftHeaders.front(), {0.5f, 1.f}, {0.f, 0.f}, {330.f, 77.f});
    c.coinText = &AddCoinReward(body, {0.5f, 1.f}, {0.f, -86.f});
    auto reward = Kit::MakeRewardBar(body, "RewardBar", kArrowReach);
    ui::PlaceAt(reward.rect, {0.5f, 1.f}, {0.f, -176.f}, reward.rect.size());
    c.rewardSliderArrow = &reward.arrow;
    // The label is a placeholder that Awake and then each slider update overwrite with the current
    // bonus.
    auto watch = Kit::MakeButton(body, "WatchVideoButton", Kit::ButtonKind::Video, "+10", 300.f);
    ui::PlaceAt(watch.rect, {0.5f, 1.f}, {0.f, -270.f}, watch.rect.size());
    c.weatchAdButtonObj = &watch.rect.gameObject();
    c.doubleRewardText = watch.label;
    // The bonus is coins: the coin beside its number.
    AddPicture(watch.face, "Coin", Kit::Sprites::Coin(), {1.f, 0.5f}, {-48.f, 0.f}, {40.f, 40.f});
    // The pulse is started by the "Play" trigger that PlayDoubleRewardAnimation sets.
    c.doubleRewardAnimation = &AddAttentionPulse(watch.face.gameObject());
    OnClick(watch, c, &BossChallengeCompleteController::WatchVideoButton);

    LeaveRow row = AddLeaveRow(body, "NextButton", "NEXT");
    OnClick(row.main, c, &BossChallengeCompleteController::NextButtonClick);
    OnClick(row.theme, c, &BossChallengeCompleteController::ThemeButton);
    OnClick(row.home, c, &BossChallengeCompleteController::HomeButton);

    // The coins are counted first, then the slider starts, then the rating prompt may follow.
    // PlayDoubleRewardAnimation has to stay last because it disables this animator. Each name must
    // match one exposed in the controller's Awake.
    c.entryAnimation = &AddEntryEvents(root, {{0.35f, "Add_Coin_WithAnim"},
                                              {0.7f, "DoubleRewardSlider"},
                                              {0.9f, "ShowRateUsPopUp"},
                                              {1.1f, "PlayDoubleRewardAnimation"}});
    Kit::ConfettiBurst(frame.panel, {0.f, 160.f});
}

}  // namespace Screens
