#pragma once
// The home screen over the board that already stands behind it: the next level's number, the
// play button, and the ways to the theme shop, the unblock challenges, the settings, the
// more-games list and one promoted sister game.
#include <string>

#include "platform/net/Picture.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

class HomeScreenController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;
    // The sister game the home screen promotes (its store package identifier).
    std::string sisterGameId;

    void Awake() override;
    void OnEnable() override;
    // "LEVEL " and the next level's number.
    void Set_LevelNumber();
    void Play_Button_Click();
    void ThemeSelection_Btn_Click();
    // The challenge button: the next unblock challenge.
    void Show_ChallengeSelectionScreen();
    void MoreGame_Button_Click();
    void Setting_Button_Click();
    void CarDriving_Ad_Button_Click();

    // Builds the screen's elements under `canvas`.
    static engine::GameObject& Build(engine::ui::RectTransform& canvas);

private:
    engine::net::Picture sisterIcon_;  // keeps the sister game's picture registered
};

}  // namespace Screens
