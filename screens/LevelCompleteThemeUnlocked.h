#pragma once
// The level-complete popup of every eighth completion: the bar fills to 100 % and reveals a road
// or trail theme the player does not own yet, which a rewarded video unlocks and puts in use.
// No coins are credited; leaving by Next or Home forfeits the theme.
#include <vector>

#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/ui/Sprite.h"
#include "themes/ShopItemData.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Screens {

class LevelCompleteThemeUnlocked : public engine::SingletonComponent<LevelCompleteThemeUnlocked>, public Manager::BackKeyHandler {
public:
    engine::Ref<engine::ui::Text> levelText, fillAmountText, loseText, themeNameText;
    engine::Ref<engine::GameObject> themeItemObj, themeQuestionObj;
    engine::Ref<engine::ui::Image> fillImage, headerImage, themeIcon;
    std::vector<engine::ui::Sprite> headerSprites;  // [0] a road reward, [1] a trail reward
    ThemeSelection::ItemType themeRewardItemType = ThemeSelection::ItemType::Road;
    int themeNumberToUnlock = 1;
    ThemeSelection::ShopItemData unlockedThemeShopData;
    engine::Ref<engine::Animator> unlockThemeAnimation, entryAnimation;

    static constexpr const char* kRewardKind = "LevelCompleteThemeUnlock";

    void Awake() override;

    void Set_Data_And_Ui();
    void ThemeRewardSet();
    void SetHeaderText();
    void SetLoseText();
    void FillAnimation();
    void PlayUnlockThemeAnimation();
    void ShowRateUsPopUp();
    void ThemeUnlockedButton();
    void UnlockThemeReward();
    void NextButtonClick();
    void ThemeButton();
    void HomeButton();
    void OnBackKey() override { HomeButton(); }
};

}  // namespace Screens
