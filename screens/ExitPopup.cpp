/*
 * Fills a popup root with the quit question and wires its two answers to an ExitPopupManager added
 * to the same root. The frame is built first because everything else is placed in its body.
 */
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "screens/ExitPopupManager.h"
#include "screens/HomePopupParts.h"
#include "screens/HomePopups.h"
#include "screens/PopupParts.h"
#include "screens/kit/PopupFrame.h"

namespace Screens {

namespace ui = engine::ui;

void BuildExitPopup(engine::GameObject& root)
{
    Kit::PopupOptions options;
    options.title = "Quit Game?";
    options.height = 470.f;
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root, options);
    // Added before the buttons, since both OnClick calls bind to this component.
    auto& c = root.AddComponent<ExitPopupManager>();
    ui::RectTransform& body = frame.body;

    AddIconDisc(body, Kit::Icon::Home, Kit::Palette::DeepBlue, Kit::Palette::PanelInset, 56.f);
    AddSentence(body, "Leaving already? Your progress is saved for next time.", 124.f, 80.f);

    // Staying is the main way on; leaving is the one that loses the moment.
    constexpr float width = (Kit::Size::PopupWidth - 2 * Kit::Size::Margin - Kit::Size::Gap) / 2;
    // Each button takes half of what remains of the popup's width after two margins and one gap.
    // NO sits in the bottom left corner and YES in the bottom right, which leaves exactly the gap
    // between them.
    auto no = Kit::MakeButton(body, "NoButton", Kit::ButtonKind::Main, "NO", width);
    ui::PlaceAt(no.rect, {0.f, 0.f}, {0.f, 0.f}, no.rect.size());
    OnClick(no, c, &ExitPopupManager::Exit_No_Button_Click);
    auto yes = Kit::MakeButton(body, "YesButton", Kit::ButtonKind::Warning, "YES", width);
    ui::PlaceAt(yes.rect, {1.f, 0.f}, {0.f, 0.f}, yes.rect.size());
    OnClick(yes, c, &ExitPopupManager::Exit_Yes_Button_Click);
}

}  // namespace Screens
