#pragma once
// The coin counter: a pill holding the coin icon, the total and a plus icon. It refreshes when
// coins change, and fits its pill to the number's width (a very wide number shrinks instead).
// During play with no popup open it keeps itself hidden.
#include "platform/routine/Routine.h"
#include "platform/scene/SingletonComponent.h"

namespace engine::ui {
class ContentSizeFitter;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

class CoinPanelController : public engine::SingletonComponent<CoinPanelController> {
public:
    engine::Ref<engine::ui::RectTransform> bgRect, coinRect, textRect, addIconRect;
    engine::Ref<engine::ui::Text> coinText;
    engine::Ref<engine::ui::ContentSizeFitter> _contentSizeFitter;

    static constexpr float kNarrowest = 175.f;
    static constexpr float kWidest = 260.f;
    static constexpr float kShrunkTextWidth = 115.f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Set_Coin_Text();
    engine::Routine Set_Coin_Bg();
};

}  // namespace Screens
