/*
 * Shows the next level's number and a PLAY button that leads to the game screen. Build creates the
 * elements and gives the component its text, but writes no number itself: RefreshLevelText does
 * that when the screen is enabled or onDataLoaded fires. A press goes through Play_Button_Click to
 * the GameManager.
 */
#include "screens/HomeScreen.h"

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Typography.h"

namespace Screens {
namespace ui = engine::ui;

void HomeScreen::Awake()
{
    Manager::GeneralDataManager::onDataLoaded.Connect(*this, [this] { RefreshLevelText(); });
}

void HomeScreen::OnEnable() { RefreshLevelText(); }

// One is added, so a LevelNumber() of 0 reads "LEVEL 1". Until Build has set levelText this does
// nothing.
void HomeScreen::RefreshLevelText()
{
    if (ui::Text* text = levelText.get()) text->SetText("LEVEL " + std::to_string(Manager::CommonGameData::LevelNumber() + 1));
}

// Presses are dropped while the loading panel shows, so a second tap can't ask for the screen
// again.
void HomeScreen::Play_Button_Click()
{
    Manager::GameManager* manager = Manager::GameManager::Instance.get();
    if (!manager || manager->IsLoadingPanelShowing()) return;
    manager->Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
}

engine::GameObject& HomeScreen::Build(ui::RectTransform& canvas)
{
    auto& root = ui::CreateElement("HomeScreen", &canvas);
    ui::Stretch(root);
    auto& home = root.gameObject().AddComponent<HomeScreen>();

    // The next level's number stands over the sky, above the board.
    auto& title = ui::CreateElement("LevelText", &root);
    ui::PlaceAt(title, {0.5f, 1.f}, {0.f, -130.f}, {480.f, 90.f});
    auto& text = title.gameObject().AddComponent<ui::Text>();
    Kit::ApplyStyle(text, Kit::Styles::Title(64));
    home.levelText = &text;

    // The play button breathes gently; the button inside it does the pressing.
    auto& breath = ui::CreateElement("PlayPulse", &root);
    ui::PlaceAt(breath, {0.5f, 0.f}, {0.f, 150.f}, {320.f, Kit::Size::ButtonHeight});
    auto play = Kit::MakeButton(breath, "PlayButton", Kit::ButtonKind::Main, "PLAY", 320.f);
    ui::Stretch(play.rect);
    play.label->resizeTextMaxSize = 44;
    play.label->fontSize = 44;
    // Growing takes 0.8 s and Yoyo plays it back, so one breath lasts 1.6 s.
    engine::tween::Scale(breath.transform(), 1.05f, 0.8f)
        .Ease(engine::tween::Ease::InOutSine)
        .Loops(-1, engine::tween::LoopType::Yoyo)
        .Link(breath.gameObject());
    // The listener holds a Ref, so a press does nothing once the component is gone.
    engine::Ref<HomeScreen> self(&home);
    play.button.onClick.AddListener([self] {
        if (HomeScreen* h = self.get()) h->Play_Button_Click();
    });
    return root.gameObject();
}

}  // namespace Screens
