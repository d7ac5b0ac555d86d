#include "screens/PopupTemplates.h"

#include "flow/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace Screens {
namespace {

using Popup = Manager::GeneralDataManager::Popup;
namespace ui = engine::ui;

constexpr Popup kAllPopups[] = {Popup::SettingPopUp,
                                Popup::ExitPopUp,
                                Popup::FreeCoinPopUp,
                                Popup::RateUsPopUp,
                                Popup::MoreGameScreen,
                                Popup::MoreGameAdView,
                                Popup::LevelCompleteCoinReward,
                                Popup::LevelCompleteThemeReward,
                                Popup::LevelCompleteThemeNotAvailable,
                                Popup::LevelCompleteCarSceneRentPopUp,
                                Popup::LevelCompleteCarSceneRentTimeFinished,
                                Popup::BossChallengeComplete,
                                Popup::BossChallengeStart,
                                Popup::GameOver,
                                Popup::ThemeSelection,
                                Popup::HintBuyPopUp};

ui::Text& AddLabel(ui::RectTransform& parent, const std::string& text, int size)
{
    auto& rect = ui::CreateElement("Text", &parent);
    ui::Stretch(rect, {40, 40, 40, 40});
    auto& label = rect.gameObject().AddComponent<ui::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.SetColor({0.15f, 0.17f, 0.25f, 1.f});
    return label;
}

void BuildPopup(engine::GameObject& root, const std::string& title)
{
    auto& rect = root.AddComponent<ui::RectTransform>();
    root.SetLayer(engine::Layers::UI);
    ui::Stretch(rect);
    root.AddComponent<ui::Image>().SetColor({0.05f, 0.07f, 0.12f, 0.55f});
    auto& panel = ui::CreateElement("Panel", &rect);
    ui::PlaceAt(panel, {0.5f, 0.5f}, {0, 0}, {860, 620});
    panel.gameObject().AddComponent<ui::Image>().SetColor({1.f, 0.97f, 0.9f, 1.f});
    AddLabel(panel, title, 64);
}

}  // namespace

std::string PopupTemplatePath(Popup popup) { return std::string("Prefab/Popup/") + Manager::ToString(popup); }

void RegisterPopupTemplates(Manager::GameManager& manager)
{
    auto& engine = engine::Engine::Get();
    for (Popup popup : kAllPopups) {
        const std::string title = Manager::ToString(popup);
        engine.RegisterTemplate(PopupTemplatePath(popup), [title](engine::GameObject& root) { BuildPopup(root, title); });
    }
    engine.RegisterTemplate(Manager::GameManager::kToastTemplate, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        root.SetLayer(engine::Layers::UI);
        ui::PlaceAt(rect, {0.5f, 0.2f}, {0, 0}, {900, 140});
        root.AddComponent<ui::Image>().SetColor({0.1f, 0.1f, 0.14f, 0.85f});
        AddLabel(rect, "", 48).SetColor(ui::colors::White);
        // Toasts leave on their own.
        engine::Destroy(&root, 2.f);
    });

    manager.settingPopUpPrefab = PopupTemplatePath(Popup::SettingPopUp);
    manager.exitPopUpPrefab = PopupTemplatePath(Popup::ExitPopUp);
    manager.freeCoinPopupPrefab = PopupTemplatePath(Popup::FreeCoinPopUp);
    manager.rateUsPopUpPrefab = PopupTemplatePath(Popup::RateUsPopUp);
    manager.moregameScreenPrefab = PopupTemplatePath(Popup::MoreGameScreen);
    manager.moreGame_AdViewPrefab = PopupTemplatePath(Popup::MoreGameAdView);
    manager.levelCompleteCoinRewardPopUp = PopupTemplatePath(Popup::LevelCompleteCoinReward);
    manager.levelCompleteThemeRewardPopUp = PopupTemplatePath(Popup::LevelCompleteThemeReward);
    manager.levelCompleteThemeNotAvailable = PopupTemplatePath(Popup::LevelCompleteThemeNotAvailable);
    manager.levelCompleteCarSceneRentPopUp = PopupTemplatePath(Popup::LevelCompleteCarSceneRentPopUp);
    manager.levelCompleteCarSceneRentTimeFinished = PopupTemplatePath(Popup::LevelCompleteCarSceneRentTimeFinished);
    manager.bosschallengeCompletePopUp = PopupTemplatePath(Popup::BossChallengeComplete);
    manager.bossChallengeStartPopUp = PopupTemplatePath(Popup::BossChallengeStart);
    manager.gameOverPopUp = PopupTemplatePath(Popup::GameOver);
    manager.themeSelection = PopupTemplatePath(Popup::ThemeSelection);
    manager.hintBuyPopUp = PopupTemplatePath(Popup::HintBuyPopUp);
}

}  // namespace Screens
