#pragma once
// The theme screen: five tabs of theme cards (cars, environments, roads, trails, pedestrians).
// The player selects an owned theme, buys a locked car or environment theme with coins, or sees
// how long a rented one has left. Back keeps the world as it is when nothing changed, and
// reloads it (home, over a fresh board) when a selection did.
#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/ui/Color.h"
#include "themes/ShopItemData.h"

namespace Screens {
class PanelContoller;
}

namespace ThemeSelection {

class ThemePreview;

// The cards' colours as the screen starts with them.
namespace CardColour {
inline constexpr engine::ui::Color SelectedTop{0.91f, 0.97f, 0.91f, 1.f};
inline constexpr engine::ui::Color SelectedBottom{0.74f, 0.9f, 0.75f, 1.f};
inline constexpr engine::ui::Color Default{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::ui::Color NameLocked{0.33f, 0.43f, 0.48f, 1.f};
inline constexpr engine::ui::Color NameUnlocked{0.15f, 0.2f, 0.22f, 1.f};
}  // namespace CardColour

class ThemeSelectionScreenController : public engine::SingletonComponent<ThemeSelectionScreenController>,
                                       public Manager::BackKeyHandler {
public:
    // The cards' colours: a selected card's gradient, every other card's, and the names' colours.
    engine::ui::Color selectionUiGradTop = CardColour::SelectedTop;
    engine::ui::Color selectionUiGradBottom = CardColour::SelectedBottom;
    engine::ui::Color selectionUiDefault = CardColour::Default;
    engine::ui::Color carThemeNameColorLocked = CardColour::NameLocked;
    engine::ui::Color carThemeNameColorUnlocked = CardColour::NameUnlocked;
    // The picture and words of the tab shown.
    engine::ui::Color themeButtonIconSelect{1.f, 1.f, 1.f, 1.f};

    // The selected number of the category of the tab shown.
    int currentItemCategoryTheme = 1;
    // The selection as it was when the screen opened.
    int _carThemeNumber = 1, _environmentThemeNumber = 1, _roadNumber = 1, _charecterNumber = 1, _trailNumber = 1;
    engine::Ref<Screens::PanelContoller> panelContoller;
    engine::Ref<ThemePreview> preview;

    void Awake() override;
    void Start() override;

    // The category of the tab shown: 0 Car, 1 Environment, 2 Road, 3 Trail, 4 Charecter.
    ItemType GetItemType() const;
    void Reset_CurrentItemCategoryTheme();
    // Restyles every card of the tab shown.
    void Reset_Buttons();
    // Owns and selects a theme (a purchase, a video's reward).
    void Unlock_Item(int number, const ShopItemData& entry);
    // A selection changed: the board behind the screen shows it.
    void OnThemeSelected(const ShopItemData& entry);
    void BackButtonClick();
    void OnBackKey() override { BackButtonClick(); }
    // True when any selection differs from the one the screen opened with.
    bool ChangeTheme() const;
    // The tab panel moved to another tab.
    void OnTabChanged();
};

}  // namespace ThemeSelection
