/*
 * Keeps the theme screen in step with the selections stored in ThemeSavedDataManager. The
 * controller holds two copies of them: the number for the shown tab's category, and a snapshot of
 * all five taken in Start. Unlocks, reverted rents and tab changes refresh the first copy and then
 * restyle the cards. Going back compares the snapshot with the stored numbers to choose between
 * closing the popup and loading the game play scene.
 */
#include "themes/ThemeSelectionScreenController.h"

#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelContoller.h"
#include "sound/SoundManager.h"
#include "themes/ThemeItemButtonController.h"
#include "themes/ThemeItemLoad.h"
#include "themes/ThemePreview.h"
#include "themes/ThemeSavedDataManager.h"

namespace ThemeSelection {

void ThemeSelectionScreenController::Awake()
{
    SetInstance();
    Reset_CurrentItemCategoryTheme();
    // An ended rent puts an earlier theme back while the screen is open.
    ThemeSavedDataManager::onSelectionReverted.Connect(*this, [this] {
        Reset_CurrentItemCategoryTheme();
        Reset_Buttons();
    });
}

// Nothing else in this class writes these five numbers, so they stay the baseline for ChangeTheme
// however often the selection moves.
void ThemeSelectionScreenController::Start()
{
    _carThemeNumber = ThemeSavedDataManager::CarThemeNumber();
    _environmentThemeNumber = ThemeSavedDataManager::EnvironmentThemeNumber();
    _roadNumber = ThemeSavedDataManager::RoadThemeNumber();
    _charecterNumber = ThemeSavedDataManager::CharecterThemeNumber();
    _trailNumber = ThemeSavedDataManager::TrailThemeNumber();
}

// With no panel linked the tab counts as 0, so callers get Car. An index outside 0 to 4, say 5,
// throws, so a further tab needs its own case here.
ItemType ThemeSelectionScreenController::GetItemType() const
{
    const int tab = panelContoller ? panelContoller->currentSelectedTabIndex : 0;
    switch (tab) {
    case 0: return ItemType::Car;
    case 1: return ItemType::Environment;
    case 2: return ItemType::Road;
    case 3: return ItemType::Trail;
    case 4: return ItemType::Charecter;
    default: throw engine::OutOfRange("currentSelectedTabIndex", tab);
    }
}

void ThemeSelectionScreenController::Reset_CurrentItemCategoryTheme()
{
    currentItemCategoryTheme = ThemeSavedDataManager::Get_CategoryThemeNumber(GetItemType());
}

void ThemeSelectionScreenController::Reset_Buttons()
{
    Screens::PanelContoller* tabs = panelContoller.get();
    if (!tabs) return;
    engine::ui::RectTransform* content = tabs->CurrentContent();
    if (!content) return;
    // Cards whose object is no longer alive are skipped.
    for (auto* button : content->gameObject().GetComponentsInChildren<ThemeItemButtonController>(true))
        if (button->gameObject().IsAlive()) button->Set_Button_Ui();
}

void ThemeSelectionScreenController::Unlock_Item(int number, const ShopItemData& entry)
{
    // Owned already: nothing to do.
    if (!ThemeSavedDataManager::Is_Theme_Locked(entry.itemType, number)) return;
    // Ownership is stored before the theme is selected, and the cached number is refreshed before
    // the cards are restyled, so a card that reads it sees the new selection.
    ThemeSavedDataManager::Add_In_UnlockedData(entry, number);
    if (auto* sounds = Audio::SoundManager::inst.get()) sounds->Play("EventSound");
    ThemeSavedDataManager::Set_CategoryThemeNumber(entry, number);
    Reset_CurrentItemCategoryTheme();
    Reset_Buttons();
    OnThemeSelected(entry);
}

void ThemeSelectionScreenController::OnThemeSelected(const ShopItemData& entry)
{
    if (ThemePreview* board = preview.get()) board->Show(entry.itemType);
}

// If there is no SceneController, a changed selection still closes the popup.
void ThemeSelectionScreenController::BackButtonClick()
{
    Manager::GameManager* game = Manager::GameManager::Instance.get();
    if (ChangeTheme()) {
        // Every new selection takes effect in a fresh world.
        if (Manager::SceneController* scenes = Manager::SceneController::Instance.get()) {
            scenes->GoTo_GamePlayScene_At_GameStart();
            return;
        }
    }
    if (game) game->Hide_Popup();
}

// Compares end states, not steps: a car theme moved from 1 to 3 and back to 1 counts as unchanged.
bool ThemeSelectionScreenController::ChangeTheme() const
{
    return _carThemeNumber != ThemeSavedDataManager::CarThemeNumber() ||
           _environmentThemeNumber != ThemeSavedDataManager::EnvironmentThemeNumber() ||
           _roadNumber != ThemeSavedDataManager::RoadThemeNumber() ||
           _charecterNumber != ThemeSavedDataManager::CharecterThemeNumber() ||
           _trailNumber != ThemeSavedDataManager::TrailThemeNumber();
}

void ThemeSelectionScreenController::OnTabChanged()
{
    Reset_CurrentItemCategoryTheme();
    Reset_Buttons();
}

}  // namespace ThemeSelection
