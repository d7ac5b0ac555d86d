#pragma once
// Tells the player that a rented car or scene theme has run out (both, when both did) and offers
// each for coins to keep for good. It may open over the theme screen; then Next and Home only
// close it and no interstitial is shown.
#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"
#include "themes/ShopItemData.h"

namespace engine::ui {
class Text;
}

namespace Screens {

class LevelCompleteCarSceneRentTimeFinish : public engine::SingletonComponent<LevelCompleteCarSceneRentTimeFinish>,
                                            public Manager::BackKeyHandler,
                                            public Manager::RentEndedReceiver {
public:
    engine::Ref<engine::ui::Text> loseText;
    engine::Ref<engine::GameObject> carItemObj, sceneItemObj;

    void Awake() override;
    void OnDisable() override;

    void AddEndedTheme(const ThemeSelection::ShopItemData& entry) override;
    // With no entry the item hides; with one it shows the theme and the rent is ended.
    void SetCarShopItemData(const ThemeSelection::ShopItemData* entry);
    void SetSceneItemData(const ThemeSelection::ShopItemData* entry);
    static bool IsStoreOpen();
    void NextButtonClick();
    void HomeButton();
    void ThemeButton();
    void ShowRateUsPopUp();
    void OnBackKey() override { HomeButton(); }

private:
    void SetItem(engine::GameObject* item, ThemeSelection::ItemType type, const ThemeSelection::ShopItemData* entry);
    // One theme stands in the middle; two stand side by side.
    void Arrange();
};

}  // namespace Screens
