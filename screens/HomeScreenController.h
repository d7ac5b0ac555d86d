#pragma once
// The home screen: the next level's number and the play button, over the board that already
// stands behind it. (Settings, shop, challenges and more games join it with their popups.)
#include "platform/scene/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

class HomeScreenController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;

    void Awake() override;
    void OnEnable() override;
    // "LEVEL " and the next level's number.
    void Set_LevelNumber();
    void Play_Button_Click();
    // The challenge button: the next unblock challenge.
    void Show_ChallengeSelectionScreen();

    // Builds the screen's elements under `canvas`.
    static engine::GameObject& Build(engine::ui::RectTransform& canvas);
};

}  // namespace Screens
