#pragma once
// One theme of the rent-finished popup: its picture, name and price, and the button that buys it
// for good with coins.
#include "platform/scene/Component.h"
#include "themes/ShopItemData.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Screens {

class ThemeUnlockAfterRentController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> nameText, priceText;
    engine::Ref<engine::Animator> animator;
    ThemeSelection::ShopItemData _shopItemData;

    void Awake() override;
    void SetData(const ThemeSelection::ShopItemData& entry);
    void OnBuy();
    void PlayParticleSystem();
    bool bought() const { return bought_; }

private:
    bool bought_ = false;
};

}  // namespace Screens
