#include "screens/HomeScreen.h"

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace Screens {
namespace ui = engine::ui;

void HomeScreen::Awake()
{
    Manager::GeneralDataManager::onDataLoaded.Connect(*this, [this] { RefreshLevelText(); });
}

void HomeScreen::OnEnable() { RefreshLevelText(); }

void HomeScreen::RefreshLevelText()
{
    if (ui::Text* text = levelText.get()) text->SetText("LEVEL " + std::to_string(Manager::CommonGameData::LevelNumber() + 1));
}

void HomeScreen::Play_Button_Click()
{
    Manager::GameManager* manager = Manager::GameManager::Instance.get();
    if (!manager || manager->IsLoadingPanelShowing()) return;
    manager->Play_Click_Sound();
    manager->Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
}

engine::GameObject& HomeScreen::Build(ui::RectTransform& canvas)
{
    auto& root = ui::CreateElement("HomeScreen", &canvas);
    ui::Stretch(root);
    auto& home = root.gameObject().AddComponent<HomeScreen>();

    auto& title = ui::CreateElement("LevelText", &root);
    ui::PlaceAt(title, {0.5f, 0.84f}, {0, 0}, {900, 160});
    auto& text = title.gameObject().AddComponent<ui::Text>();
    text.fontSize = 110;
    text.font = "LeagueSpartan-Bold";
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.SetColor({1.f, 1.f, 1.f, 1.f});
    home.levelText = &text;

    auto& play = ui::CreateElement("PlayButton", &root);
    ui::PlaceAt(play, {0.5f, 0.16f}, {0, 0}, {560, 190});
    play.gameObject().AddComponent<ui::Image>().SetColor({0.22f, 0.78f, 0.35f, 1.f});
    auto& button = play.gameObject().AddComponent<ui::Button>();
    engine::Ref<HomeScreen> self(&home);
    button.onClick.AddListener([self] {
        if (HomeScreen* h = self.get()) h->Play_Button_Click();
    });
    auto& label = ui::CreateElement("Text", &play);
    ui::Stretch(label);
    auto& playText = label.gameObject().AddComponent<ui::Text>();
    playText.SetText("PLAY");
    playText.fontSize = 96;
    playText.font = "LeagueSpartan-Bold";
    playText.alignment = ui::TextAnchor::MiddleCenter;
    playText.SetColor({1.f, 1.f, 1.f, 1.f});
    return root.gameObject();
}

}  // namespace Screens
