/*
 * Shows the parts of the level screen that fit the current challenge mode and keeps the move and
 * time limits running. SetLevelUi picks the panels and titles, then passes the targets from
 * GameManager to the mode's MoveAndTimeController. During play, Check_Move_And_Time spends a move
 * or starts the countdown, and two scans over the generator's cars decide when moves have run out
 * for good or the clock may stop. The mode, the targets and the isGameStart flag all live in
 * GameManager, so this screen holds only references to its widgets.
 */
#include "play/GamePlayController.h"

#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GameOver.h"
#include "flow/SceneController.h"
#include "level/LevelGenerator.h"
#include "platform/core/Errors.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "play/MoveAndTimeController.h"
#include "play/VehicleController.h"
#include "themes/ThemeSavedDataManager.h"

namespace GamePlay {

using Manager::CurrentChallengeType;
using Manager::GameManager;

namespace {

// Dereferences the instance without a test, so everything here that calls it needs a live
// GameManager.
GameManager& Game() { return *GameManager::Instance; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool value)
{
    if (object) object->SetActive(value);
}

// Tells whether a regular level has a move limit. The comparison is strict: with startMoveInLevel
// at 5, level number 5 is still free and 6 is the first limited one.
bool LimitedLevel()
{
    return Game().challengeType == CurrentChallengeType::Level &&
           Manager::CommonGameData::LevelNumber() > Game().startMoveInLevel;
}

}  // namespace

void GamePlayController::Awake()
{
    SetInstance();
    // Invoke and InvokeRepeating find their target by these strings, so a name must be registered
    // here before it is scheduled and must match exactly.
    Expose(kOutOfMoveTest, [this] { OutOfMoveTest(); });
    Expose("PlayHighLightAnimation", [this] { PlayHighLightAnimation(); });
}

void GamePlayController::CloseThisScreen() { engine::Destroy(&gameObject()); }

void GamePlayController::OnEnable()
{
    if (auto* generator = LevelGenerator::Instance()) generator->CheckForLevelTutorial();
    Invoke("PlayHighLightAnimation", 0.5f);
}

void GamePlayController::Start()
{
    Game().isGameStart = true;
    SetLevelUi();
}

void GamePlayController::SetLevelUi()
{
    const CurrentChallengeType mode = Game().challengeType;
    SetActive(screenLevel, mode == CurrentChallengeType::Level);
    SetActive(screenBossChallenge, mode == CurrentChallengeType::BossChallenge);
    SetActive(screenChallenge, mode == CurrentChallengeType::UnblockChallenge);
    switch (mode) {
    case CurrentChallengeType::UnblockChallenge:
        if (challengeText) challengeText->SetText("Challenge " + std::to_string(Game().currentChallengeNumber));
        break;
    case CurrentChallengeType::BossChallenge:
        if (bossChallengeText) bossChallengeText->SetText("BOSS CHALLENGE");
        break;
    case CurrentChallengeType::Level: {
        // The stored level number counts from zero, so number 0 is shown as "Level 1".
        const std::string title = "Level " + std::to_string(Manager::CommonGameData::LevelNumber() + 1);
        if (onlyLevelLevelText) onlyLevelLevelText->SetText(title);
        if (moveLevelLevelText) moveLevelLevelText->SetText(title);
        break;
    }
    }
    Set_Move_Time_Data();
    Check_HintObj();
}

void GamePlayController::Set_Move_Time_Data()
{
    GameManager& game = Game();
    switch (game.challengeType) {
    case CurrentChallengeType::UnblockChallenge: return;
    case CurrentChallengeType::Level:
        // A regular level has two layouts, one with a move counter and one with the title alone.
        // Exactly one of them is switched on, which is why SetLevelUi writes the title to both
        // texts.
        SetActive(screenLevelMoveObj, LimitedLevel());
        SetActive(screenLevelOnlyLevelObj, !LimitedLevel());
        if (!LimitedLevel()) return;
        if (levelMoveTimeController) levelMoveTimeController->Set_TargetMoves(game.targetMoves);
        return;
    case CurrentChallengeType::BossChallenge:
        // A giant boss is limited by time and any other boss by moves, so the two displays exclude
        // each other.
        SetActive(screenBossChallengeMoveTextObj, !game.isGiantBossChallenge);
        SetActive(screenBossChallengeTimerObject, game.isGiantBossChallenge);
        if (!challengeMoveTimeController) return;
        challengeMoveTimeController->Set_TargetMoves(game.targetMoves);
        if (game.isGiantBossChallenge) {
            challengeMoveTimeController->Set_TimerText(game.targetTime);
            challengeMoveTimeController->Set_Slider();
        }
        return;
    }
}

// Called by GamePlayManager::MoveVehicle for each swipe that lies along the car's axis. A giant
// boss spends no move here and gets only the countdown, while an unblock challenge returns before
// either.
void GamePlayController::Check_Move_And_Time()
{
    GameManager& game = Game();
    switch (game.challengeType) {
    case CurrentChallengeType::UnblockChallenge: return;
    case CurrentChallengeType::BossChallenge:
        if (!game.isGiantBossChallenge && challengeMoveTimeController) challengeMoveTimeController->Decrease_Move();
        break;
    case CurrentChallengeType::Level:
        if (LimitedLevel() && levelMoveTimeController) levelMoveTimeController->Decrease_Move();
        break;
    }
    StartCountDown();
}

// Runs on every counted move, not just the first, so StartDecrease_Time is also called while the
// countdown is already running.
void GamePlayController::StartCountDown()
{
    GameManager& game = Game();
    game.isGameStart = true;
    if (game.challengeType == CurrentChallengeType::BossChallenge && game.isGiantBossChallenge && challengeMoveTimeController)
        challengeMoveTimeController->StartDecrease_Time();
}

// The first test is due at once and then five times a second, because cars may still be on their
// way when the last move is spent.
void GamePlayController::Start_For_OutOfMove_GameOver() { InvokeRepeating(kOutOfMoveTest, 0.f, 0.2f); }

void GamePlayController::OutOfMoveTest()
{
    if (auto* generator = LevelGenerator::Instance())
        for (const auto& car : generator->vehicleControllers)
            if (car && car->Get_Current_CarState() != VehicleController::CarState::OnField) return;
    // GamePlayManager::LevelComplete clears isGameStart, which keeps a level just won from turning
    // into a game over here.
    if (Game().isGameStart) Manager::StartGameOver(0.1f, Manager::GameOverReason::OutOfMoves);
}

// Stops a giant boss's clock as soon as no car is left on the field. Cars still driving along the
// exit path therefore cost the player no time.
void GamePlayController::Check_Stop_Time_CountDown()
{
    GameManager& game = Game();
    if (game.challengeType != CurrentChallengeType::BossChallenge || !game.isGiantBossChallenge) return;
    if (auto* generator = LevelGenerator::Instance())
        for (const auto& car : generator->vehicleControllers)
            if (car && car->Get_Current_CarState() == VehicleController::CarState::OnField) return;
    if (challengeMoveTimeController) challengeMoveTimeController->Stop_CountDown();
}

void GamePlayController::Reset_Level()
{
    SetLevelUi();
    Game().isGameStart = true;
}

void GamePlayController::EnableParticleSystem()
{
    SetActive(particleSystemObject1, true);
    SetActive(particleSystemObject2, true);
}

const std::vector<engine::TextureRef>& GamePlayController::GetEmojiPack(EmojiCarType emojiCarType) const
{
    switch (emojiCarType) {
    case EmojiCarType::InsideCar: return insideCarEmoji;
    case EmojiCarType::WaitCar: return waitCarEmoji;
    case EmojiCarType::OutSideCar: return outsideCarEmoji;
    }
    // Reached only by a value outside the three listed kinds. An empty pack is returned as it is,
    // and the caller has to allow for that.
    throw engine::OutOfRange("emojiCarType", emojiCarType);
}

// The hint button has two faces: skip while a hint runs, the icon otherwise. HintButtonClick tests
// the same isHintTutorial flag, so picture and action agree.
void GamePlayController::Check_HintObj()
{
    auto* generator = LevelGenerator::Instance();
    const bool hintRuns = generator && generator->isHintTutorial;
    SetActive(skipHintObj, hintRuns);
    SetActive(hintIconObj, !hintRuns);
}

void GamePlayController::PlayHighLightAnimation()
{
    if (Game().challengeType == CurrentChallengeType::BossChallenge) {
        if (screenBossChallengeMoveHighlight) screenBossChallengeMoveHighlight->SetTrigger("Play");
    } else if (LimitedLevel()) {
        if (screenLevelMoveHighlight) screenLevelMoveHighlight->SetTrigger("Play");
    }
}

// Escape goes through the button handlers, so it is refused under the same conditions as a press.
void GamePlayController::OnEscape()
{
    if (Game().challengeType == CurrentChallengeType::Level) Pause_button_Click();
    else ScreenBossChallenge_Home_button_Click();
}

void GamePlayController::Reset_button_Click()
{
    if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
    if (auto* manager = GamePlayManager::Instance()) manager->Reset_Level();
}

void GamePlayController::Pause_button_Click()
{
    if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
    Game().Show_Screen(Manager::GeneralDataManager::Screen::Home, true);
}

void GamePlayController::ScreenBossChallenge_Home_button_Click()
{
    if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
    // The return to the home screen: the board reloads behind it for a regular level.
    if (Manager::SceneController* scenes = Manager::SceneController::Instance.get()) {
        // With a SceneController present it takes over the whole return. What follows is the path
        // without one.
        scenes->GoTo_GamePlayScene_At_GameStart();
        return;
    }
    // The mode is switched before the load, so whatever reads it while the scene comes up already
    // sees a regular level.
    Game().challengeType = CurrentChallengeType::Level;
    Manager::SceneController::LoadEnvironmentScene(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber(), [] {
        GameManager& game = Game();
        // Popups are hidden before the home screen is shown, so none stays open over it.
        game.HideAllPopUp();
        game.Show_Screen(Manager::GeneralDataManager::Screen::Home, true);
        if (game.homeScreen) game.homeScreen->SetActive(true);
    });
}

void GamePlayController::HintButtonClick()
{
    if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
    auto* generator = LevelGenerator::Instance();
    // While a hint runs the press ends it and frees the cars. Otherwise it offers the popup for
    // buying one.
    if (generator && generator->isHintTutorial) generator->UnlockCarRemoveHint();
    else Game().Show_Popup(Manager::GeneralDataManager::Popup::HintBuyPopUp, true);
}

}  // namespace GamePlay
