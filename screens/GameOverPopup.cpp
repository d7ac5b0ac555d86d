/*
 * Lays out the game-over popup and hands its parts to a GameOverPopController on the root. Static
 * parts such as the reason icon are fixed while building, whereas the title, header and video text
 * are placeholders the controller overwrites. At the end an entry animation is attached, whose
 * event starts the video button's highlight, and the header is given a shake.
 */
#include "screens/GameOverPopup.h"

#include "flow/GameManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/GameOverPopController.h"
#include "screens/PopupParts.h"
#include "screens/kit/Motion.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;

namespace {

// The picture of what went wrong.
Kit::Icon IconOfReason()
{
    // Read once while the popup is built, so the reason must be set in the game manager before
    // then. Without a manager the cross is used.
    const auto* game = Manager::GameManager::Instance.get();
    if (!game) return Kit::Icon::Close;
    switch (game->gameOverReason) {
    case Manager::GameOverReason::OutOfTime: return Kit::Icon::Clock;
    case Manager::GameOverReason::OutOfMoves: return Kit::Icon::Arrow;
    // Leaves the switch for the shared return below, so a hit person and an unknown reason both
    // show the cross.
    case Manager::GameOverReason::HitPerson: break;
    }
    return Kit::Icon::Close;
}

}  // namespace

void BuildGameOverPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "LEVEL";
    options.height = 520.f;
    options.headerColour = Kit::Palette::Red;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<GameOverPopController>();
    // Hides the coin counter while this popup is open; CoinShowHide brings it back on disable.
    root.AddComponent<CoinShowHide>().isShow = false;
    // SetLevelText replaces the frame's title through this reference, with the level number or the
    // boss challenge caption.
    c.levelText = &frame.title;
    ui::RectTransform& body = frame.body;

    auto& badge = ui::CreateElement("Reason", &body);
    ui::PlaceAt(badge, {0.5f, 1.f}, {0.f, -4.f}, {104.f, 104.f});
    auto& disc = badge.gameObject().AddComponent<ui::Image>();
    disc.sprite = Kit::Sprites::Round();
    disc.SetColor(Kit::Hex(0xFFEBEE));
    // The disc is decoration and should not catch presses.
    disc.raycastTarget = false;
    AddPicture(badge, "Icon", Kit::Sprites::IconSprite(IconOfReason()), {0.5f, 0.5f}, {0.f, 0.f}, {60.f, 60.f})
        .SetColor(Kit::Palette::Red);
    auto& header = ui::CreateElement("Header", &body);
    ui::PlaceAt(header, {0.5f, 1.f}, {0.f, -116.f}, {Kit::Size::PopupWidth - 2 * Kit::Size::Margin, 44.f});
    Kit::TextStyle reason = Kit::Styles::Body();
    reason.font = Kit::Type::Title;
    reason.size = 30;
    c.headerText = &Kit::Label(header, "Text", "", reason);

    // The caption is a placeholder; Set_WatchVideoText writes the one for the actual reason.
    auto watch = Kit::MakeButton(body, "WatchVideoButton", Kit::ButtonKind::Video, "+5 Moves", 320.f);
    ui::PlaceAt(watch.rect, {0.5f, 1.f}, {0.f, -176.f}, watch.rect.size());
    c.watchVideoButton = &watch.rect.gameObject();
    c.watchVideoText = watch.label;
    c.watchVideoButtonHighlight = &AddAttentionPulse(watch.face.gameObject());
    // Despite the method's name, this press requests the video for all reasons that show the
    // button.
    OnClick(watch, c, &GameOverPopController::SkipLevelButton);

    LeaveRow row = AddLeaveRow(body, "RetryButton", "RETRY");
    // The retry button's words: a retry in levels, a way back to them in a boss challenge.
    c.retryTextObj = &row.main.label->gameObject();
    // Lies over the same button face as the RETRY label. SetButton activates at most one of the
    // two, and both lead to Retry_Button.
    auto& challengeWords = ui::CreateElement("ChallengeText", &row.main.face);
    ui::Stretch(challengeWords);
    Kit::Label(challengeWords, "Text", "SKIP BOSS", Kit::Styles::ButtonLabel(Kit::Palette::Green));
    c.challengeTextObj = &challengeWords.gameObject();
    OnClick(row.main, c, &GameOverPopController::Retry_Button);
    OnClick(row.theme, c, &GameOverPopController::ThemeButton);
    OnClick(row.home, c, &GameOverPopController::HomeButton);

    // The event fires 0.45 seconds into the entry animation and must carry the exact name the
    // controller exposes in Awake.
    c.entryAnimation = &AddEntryEvents(root, {{0.45f, "PlayWatchVideoButtonHighlightAnim"}});
    // Delayed by the popup's entry time, so the shake does not start while the popup is still
    // coming in.
    Kit::Shake(frame.header, 12.f, 0.45f).Delay(Kit::Timing::PopupEntry);
}

}  // namespace Screens
