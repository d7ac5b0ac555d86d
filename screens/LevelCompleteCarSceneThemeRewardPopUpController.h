#pragma once
// The rent offer after a level: a car or environment theme the player does not own, free for 24
// hours for a rewarded video. The game manager opens it and hands it the theme. Once the video is
// watched the theme is rented and in use at once.
#include <vector>

#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/ui/Sprite.h"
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

class LevelCompleteCarSceneThemeRewardPopUpController
    : public engine::SingletonComponent<LevelCompleteCarSceneThemeRewardPopUpController>,
      public Manager::BackKeyHandler,
      public Manager::RentOfferReceiver {
public:
    engine::Ref<engine::Animator> unlockButtonAnimation, entryAnimation;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::ui::Image> headerImage;
    std::vector<engine::ui::Sprite> headerSprites;  // [0] a car, [1] a scene
    engine::Ref<engine::ui::Text> loseText, aboutText;
    engine::Ref<engine::GameObject> carItemObj, sceneItemObj;
    engine::Ref<engine::ui::Image> carIcon, sceneIcon;
    engine::Ref<engine::ui::Text> carName, sceneName;
    ThemeSelection::ShopItemData _shopItemData;

    static constexpr const char* kRewardKind = "CarOrSceneRewardTheme";

    void Awake() override;

    void SetShopItemData(const ThemeSelection::ShopItemData& entry) override;
    void WatchVideoButton();
    void GiveReward();
    void PlayUnlockButtonAnimation();
    void PlayParticleAnimation();
    void ShowRateUsPopUp();
    void NextButtonClick();
    void ThemeButton();
    void HomeButton();
    void OnBackKey() override { HomeButton(); }

private:
    bool offered_ = false;
    bool rented_ = false;
};

}  // namespace Screens
