/*
 * Lays out the popup's widgets from top to bottom and hands the controller a reference to each one
 * it will change later. Control then reaches the controller in two ways: the buttons are bound
 * straight to its methods, while the entry animation's events carry plain strings. Those strings
 * have to match the names the controller exposes in its Awake, or the steps behind them have
 * nothing to call. Texts and the header picture set here are starting values that the controller
 * overwrites.
 */
#include "screens/LevelCompleteCoinRewardPopup.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/LevelCompleteRewardCoinController.h"
#include "screens/PopupParts.h"
#include "screens/RewardSlider.h"
#include "screens/kit/Art.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;

void BuildLevelCompleteCoinRewardPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "LEVEL";
    options.height = 680.f;
    options.header = Kit::HeaderStyle::Ribbon;
    options.headerColour = Kit::Palette::Green;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<LevelCompleteRewardCoinController>();
    root.AddComponent<CoinShowHide>();
    c.levelText = &frame.title;
    c._leftHeaders = CheerHeaders();
    ui::RectTransform& body = frame.body;

    // Shows the first cheer until SetLeftHeaderText draws one at random from the same list.
    // front() needs that list to hold at least one picture.
    c.headerImage = &AddPicture(body, "Header", c._leftHeaders.front(), {0.5f, 1.f}, {0.f, 0.f}, {330.f, 77.f});
    c.coinText = &AddCoinReward(body, {0.5f, 1.f}, {0.f, -86.f});

    // Towards the next theme.
    auto& progress = ui::CreateElement("ThemeProgress", &body);
    ui::PlaceAt(progress, {0.5f, 1.f}, {0.f, -170.f}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 72.f});
    auto& caption = ui::CreateElement("Caption", &progress);
    ui::PlaceAt(caption, {0.5f, 1.f}, {0.f, 0.f}, {400.f, 26.f});
    Kit::Label(caption, "Text", "NEW THEME", Kit::Styles::Caption(Kit::Palette::Muted));
    auto bar = Kit::MakeProgressBar(progress, "Bar");
    ui::PlaceAt(bar.rect, {0.5f, 0.f}, {0.f, 0.f}, bar.rect.size());
    c.fillImage = &bar.fill;
    Kit::TextStyle percent = Kit::Styles::ButtonLabel(Kit::Palette::Gold, Kit::Type::Smallest);
    // Stands in until Awake writes the share reached before this win.
    c.fillAmountText = &Kit::Label(bar.rect, "Percent", "0%", percent);

    // The bonus: the arrow picks the multiplier, the video pays it.
    auto reward = Kit::MakeRewardBar(body, "RewardBar", kArrowReach);
    // Only the arrow is kept from this bar: the controller reads its x position and turns that
    // into the multiplier.
    ui::PlaceAt(reward.rect, {0.5f, 1.f}, {0.f, -262.f}, reward.rect.size());
    c.rewardSliderArrow = &reward.arrow;
    // The label agrees with the controller's defaults, 5 coins times 2, until Awake writes the
    // real product.
    auto watch = Kit::MakeButton(body, "WatchVideoButton", Kit::ButtonKind::Video, "+10", 300.f);
    ui::PlaceAt(watch.rect, {0.5f, 1.f}, {0.f, -356.f}, watch.rect.size());
    // The whole button object is kept, because GiveDoubleReward switches it off once the bonus is
    // paid.
    c.weatchAdButtonObj = &watch.rect.gameObject();
    c.doubleRewardText = watch.label;
    // The bonus is coins: the coin beside its number.
    AddPicture(watch.face, "Coin", Kit::Sprites::Coin(), {1.f, 0.5f}, {-48.f, 0.f}, {40.f, 40.f});
    c.doubleRewardAnimation = &AddAttentionPulse(watch.face.gameObject());
    OnClick(watch, c, &LevelCompleteRewardCoinController::WatchVideoButton);

    LeaveRow row = AddLeaveRow(body, "NextButton", "NEXT");
    OnClick(row.main, c, &LevelCompleteRewardCoinController::NextButtonClick);
    OnClick(row.theme, c, &LevelCompleteRewardCoinController::ThemeButton);
    OnClick(row.home, c, &LevelCompleteRewardCoinController::HomeButton);

    // PlayDoubleRewardAnimation has to stay the last event, because it disables this very
    // animator. The coin count starts before the bar and the arrow, so the player sees the plain
    // reward before the bonus on it.
    c.entryAnimation = &AddEntryEvents(root, {{0.35f, "Add_Coin_WithAnim"},
                                              {0.55f, "FillAnimation"},
                                              {0.9f, "DoubleRewardSlider"},
                                              {1.1f, "ShowRateUsPopUp"},
                                              {1.3f, "PlayDoubleRewardAnimation"}});
    Kit::ConfettiBurst(frame.panel, {0.f, 160.f});
}

}  // namespace Screens
