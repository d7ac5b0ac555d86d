/*
 * Builds the hint offer: an explanation, the player's balance and two buttons side by side, one
 * for coins and one for a video. The buttons call a GetHintPopUpController on the root, whose
 * Awake fills the two labels left empty here, the balance and the price.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/GetHintPopUpController.h"
#include "screens/HomePopupParts.h"
#include "screens/HomePopups.h"
#include "screens/PopupParts.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;

void BuildHintBuyPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "Get a Hint";
    options.height = 540.f;
    options.closeButton = true;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<GetHintPopUpController>();
    // The counter is hidden while this popup is open, which is why the balance gets its own line
    // here.
    root.AddComponent<CoinShowHide>().isShow = false;
    ui::RectTransform& body = frame.body;

    AddIconDisc(body, Kit::Icon::Hint, Kit::Hex(0xF29F05), Kit::Hex(0xFFF8E1), 60.f, 120.f);
    AddSentence(body, "Stuck? The hint replays the board and shows you every move.", 132.f, 80.f);

    auto& wallet = ui::CreateElement("Wallet", &body);
    ui::PlaceAt(wallet, {0.5f, 1.f}, {0.f, -218.f}, {260.f, 40.f});
    // With the pivot on its left edge the icon spans 40 to 76 across the wallet box. The label's
    // inset of 86 then leaves 10 units between icon and number.
    AddPicture(wallet, "Coin", Kit::Sprites::Coin(), {0.f, 0.5f}, {40.f, 0.f}, {36.f, 36.f})
        .rectTransform()
        .SetPivot({0.f, 0.5f});
    Kit::TextStyle walletStyle = Kit::Styles::Caption(Kit::Palette::Muted);
    walletStyle.alignment = ui::TextAnchor::MiddleLeft;
    c.walletText = &Kit::Label(wallet, "Text", "", walletStyle, {86.f, 0.f, 0.f, 0.f});

    // A price in coins, or a video for free.
    constexpr float width = (Kit::Size::PopupWidth - 2 * Kit::Size::Margin - Kit::Size::Gap) / 2;
    // The empty caption is the price, written from _hintPrice through coinText, so a changed price
    // needs no edit here.
    auto cash = MakePictureButton(body, "CoinButton", Kit::ButtonKind::Main, Kit::Sprites::Coin(), "", width);
    ui::PlaceAt(cash.rect, {0.f, 0.f}, {0.f, 0.f}, cash.rect.size());
    c.coinText = cash.label;
    OnClick(cash, c, &GetHintPopUpController::GetHintByCash);
    // As wide as the coin button and placed in the opposite bottom corner, so one gap stays
    // between them.
    auto video = Kit::MakeButton(body, "VideoButton", Kit::ButtonKind::Video, "FREE", width);
    ui::PlaceAt(video.rect, {1.f, 0.f}, {0.f, 0.f}, video.rect.size());
    OnClick(video, c, &GetHintPopUpController::GetHintByVideo);
    // The frame's close button is optional, hence the check. Closing this way grants no hint and
    // costs nothing.
    if (frame.close)
        frame.close->onClick.AddListener([self = engine::Ref<GetHintPopUpController>(&c)] {
            // The Ref is empty once the controller has been destroyed, and the press is then
            // ignored.
            if (GetHintPopUpController* h = self.get()) h->CloseButtonClick();
        });
}

}  // namespace Screens
