/*
 * Builds the free-coins offer on a popup root: a pulsing coin, a line of text, a watch button and
 * a close button. The presses go to a FreeCoinsPopupManager on the root, which also receives the
 * references it writes to later. CoinShowHide is added with its default, so the counter stays
 * visible while the offer is open.
 */
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinShowHide.h"
#include "screens/FreeCoinsPopupManager.h"
#include "screens/HomePopupParts.h"
#include "screens/HomePopups.h"
#include "screens/PopupParts.h"
#include "screens/kit/PopupFrame.h"

namespace Screens {

namespace ui = engine::ui;

void BuildFreeCoinsPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "Free Coins";
    options.height = 500.f;
    options.closeButton = true;
    options.headerColour = Kit::Hex(0xEF6C00);
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    auto& c = root.AddComponent<FreeCoinsPopupManager>();
    root.AddComponent<CoinShowHide>();
    ui::RectTransform& body = frame.body;

    // The coin glows on a warm disc.
    auto& glow = AddPicture(body, "Glow", Kit::Sprites::Round(), {0.5f, 1.f}, {0.f, -80.f}, {170.f, 170.f});
    // Glow and coin share the same anchor and offset, so centred pivots make them concentric and
    // let the coin swell evenly from its middle.
    glow.rectTransform().SetPivot({0.5f, 0.5f});
    glow.SetColor(Kit::Hex(0xFFF3C4));
    auto& coin = AddPicture(body, "Coin", Kit::Sprites::Coin(), {0.5f, 1.f}, {0.f, -80.f}, {120.f, 120.f});
    coin.rectTransform().SetPivot({0.5f, 0.5f});
    c.coinTransform = &coin.rectTransform();
    // An endless loop: 0.7 seconds up to 1.06, which takes the 120 wide coin to about 127, then
    // the same time back.
    engine::tween::Scale(coin.transform(), 1.06f, 0.7f)
        .Ease(engine::tween::Ease::InOutSine)
        .Loops(-1, engine::tween::LoopType::Yoyo)
        .Link(coin.gameObject());

    // Left empty here; the manager's Awake writes the offer with its current amount.
    c.infoText = &AddSentence(body, "", 184.f, 70.f);

    auto watch = Kit::MakeButton(body, "WatchVideoButton", Kit::ButtonKind::Video, "WATCH", 300.f);
    ui::PlaceAt(watch.rect, {0.5f, 0.f}, {0.f, 0.f}, watch.rect.size());
    AddAttentionPulse(watch.face.gameObject()).SetTrigger("Play");
    OnClick(watch, c, &FreeCoinsPopupManager::Watch_Video_Ad_Button_Click);
    if (frame.close) {
        // Close_Popup_Button_Click plays the click sound itself, so the button's own is silenced
        // to avoid hearing two.
        Silence(*frame.close);
        // The listener holds a Ref and checks it, so a press after the component is gone does
        // nothing.
        frame.close->onClick.AddListener([self = engine::Ref<FreeCoinsPopupManager>(&c)] {
            if (FreeCoinsPopupManager* f = self.get()) f->Close_Popup_Button_Click();
        });
    }
}

}  // namespace Screens
