#pragma once
// The look of one theme card: its picture, name and description, the price of a locked car or
// environment theme, the lock badge, the selection frame and, for a rented theme, the time its
// rent has left, counting down every second. Each look is applied only when the card's state
// changes.
#include "platform/scene/Component.h"
#include "themes/ButtonState.h"
#include "themes/ShopItemData.h"
#include "themes/ThemeItemSpawner.h"

namespace engine::ui {
class Gradient;
class Image;
class Text;
}  // namespace engine::ui

namespace ThemeSelection {

class ShopThemeItemUiManager : public engine::Component, public AddressableManager::ThemeItemCard {
public:
    engine::Ref<engine::GameObject> lockedObj, buttonsObj, borderObj, timerObj;
    engine::Ref<engine::ui::Text> nameText, infoText, coinPriceText, timerText;
    engine::Ref<engine::ui::Image> carIcon;
    ShopItemData shopItemData;
    engine::Ref<engine::ui::Gradient> _uiGradient;
    ButtonState _currentButtonState = ButtonState::Empty;
    int _totalSeconds = 60;

    static constexpr const char* kTimerTick = "TimerTick";

    void Awake() override;
    // Named after its theme ("ThemeCard_Car3"), so it can be found.
    void SetShopItemData(const ShopItemData& item) override;

    // Fills the card from its catalogue entry.
    void Set_Button_Data();
    void Theme_Selected();
    void Theme_Not_Selected();
    void Theme_Locked();
    void Theme_SelectedFor24Hours();
    void Theme_NotSelectedFor24Hours();
    void Apply(ButtonState state);

    // One second of a rent's countdown: shows the time left, then counts it down; at 0 the card
    // is locked again.
    void TimerTick();

private:
    struct Look {
        bool timer, lockBadge, frame, info, name, price;
        float pictureAlpha;
        bool lockedName, selectedGradient;
    };
    void ApplyLook(ButtonState state, const Look& look);
    void StartTimer();
    void StopTimer();
};

}  // namespace ThemeSelection
