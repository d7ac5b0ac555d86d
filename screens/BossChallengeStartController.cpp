/*
 * Handles the choice on the boss challenge offer. Playing remembers the interrupted mode, moves
 * the boss number on, configures the game manager and loads the environment scene, whose callback
 * shows the gameplay screen. Skipping leaves the boss number alone and goes on in the current
 * mode.
 */
#include "screens/BossChallengeStartController.h"

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/ui/Text.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "themes/ThemeSavedDataManager.h"

namespace Screens {

using Manager::CommonGameData;
using Manager::CurrentChallengeType;
using Manager::GameManager;

void BossChallengeStartController::Awake()
{
    SetInstance();
    // Read once and kept, so the amount shown is also the amount handed to the game manager on
    // play.
    _reward = CommonGameData::GetBossChallengeReward();
    if (auto* text = coinText.get()) text->SetText("+" + std::to_string(_reward));
}

void BossChallengeStartController::PlayButtonClick()
{
    GameManager& game = *GameManager::Instance;
    // Must be saved before challengeType is overwritten below, because the complete popup's Next
    // button returns to this mode.
    game.lastSelectedTypeOnBossChallengeStart = game.challengeType;
    CommonGameData::SetBossChallengeNumber(CommonGameData::BossChallengeNumber() + 1);
    const int b = CommonGameData::BossChallengeNumber();
    game.challengeType = CurrentChallengeType::BossChallenge;
    game.Set_BossChallenge_Data(b, b % CommonGameData::GiantBossChallengeInterval == 0, _reward);
    // The callback captures nothing and looks the manager up again, so it does not depend on this
    // popup still existing after the load. Popups are hidden before the gameplay screen is shown
    // and reset.
    Manager::SceneController::LoadEnvironmentScene(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber(), [] {
        GameManager* manager = GameManager::Instance.get();
        if (!manager) return;
        manager->HideAllPopUp();
        manager->Show_Screen(GameManager::Screen::GamePlay, true);
        if (auto* screen = GamePlay::GamePlayController::Instance()) screen->Reset_Level();
    });
}

void BossChallengeStartController::SkipButton()
{
    GameManager& game = *GameManager::Instance;
    switch (game.challengeType) {
    case CurrentChallengeType::UnblockChallenge: game.PlayUnblockCarChallenge(); return;
    case CurrentChallengeType::Level:
        game.challengeType = CurrentChallengeType::Level;
        GamePlay::GamePlayManager::Reset_Level();
        return;
    // Skipping is not a valid choice while a boss challenge is the current mode, so this case
    // falls through to the throw.
    case CurrentChallengeType::BossChallenge: break;
    }
    throw engine::OutOfRange("challengeType", game.challengeType);
}

void BossChallengeStartController::ThemeButton() { GameManager::Instance->Show_Popup(GameManager::Popup::ThemeSelection, false); }

void BossChallengeStartController::HomeButton()
{
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

}  // namespace Screens
