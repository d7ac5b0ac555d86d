/*
 * Runs the popup of a lost attempt. Awake registers the reward handler, plays the sound and fills
 * in the texts and buttons from the game manager's challenge type and game-over reason. The video
 * button only requests an ad; its effect comes later through WatchButtonReward, which branches on
 * the same reason. The isShownVideo flag links that reward to OnDestroy, where it decides whether
 * an interstitial is shown.
 */
#include "screens/GameOverPopController.h"

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "sound/SoundManager.h"
#include "themes/ThemeSavedDataManager.h"

namespace Screens {

using Manager::CommonGameData;
using Manager::CurrentChallengeType;
using Manager::GameManager;
using Manager::GameOverReason;

namespace {

// Dereferences the instance without a check, so the methods that use it need a live GameManager.
GameManager& Game() { return *GameManager::Instance; }
bool InBossChallenge() { return Game().challengeType == CurrentChallengeType::BossChallenge; }

}  // namespace

const char* GameOverPopController::HeaderFor(GameOverReason reason)
{
    switch (reason) {
    case GameOverReason::HitPerson: return "You just hit a person";
    case GameOverReason::OutOfMoves: return "Oops! out of moves";
    case GameOverReason::OutOfTime: return "Oops! out of time";
    }
    // Reached only by a value outside the three reasons. With no default case above, a newly added
    // reason also ends up here until it gets its own text.
    throw engine::OutOfRange("gameOverReason", reason);
}

std::string GameOverPopController::WatchVideoTextFor(GameOverReason reason, bool bossChallenge)
{
    switch (reason) {
    case GameOverReason::OutOfTime: return "+" + std::to_string(RewardTime) + " SECOND";
    case GameOverReason::OutOfMoves: return "+" + std::to_string(RewardMove) + " Moves";
    // In level mode Set_Ui_And_Data hides the button for this reason, so the second text is set on
    // a hidden button.
    case GameOverReason::HitPerson: return bossChallenge ? "RETRY" : "SKIP LEVEL";
    }
    throw engine::OutOfRange("gameOverReason", reason);
}

void GameOverPopController::Awake()
{
    // The name must match the string in the entry animation's event, which finds the method by it.
    Expose("PlayWatchVideoButtonHighlightAnim", [this] { PlayWatchVideoButtonHighlightAnim(); });
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { WatchButtonReward(); });
    // 1.
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play("GameOver");
    // 2-6.
    Set_Ui_And_Data();
    // 7. This test reads the stored level number whatever the mode.
    const int level = CommonGameData::LevelNumber();
    // No interstitial is requested for the stored numbers 1, 3, 5, 7 and 9. For 4 the remainder is
    // 0, and 11 is past the limit, so both request one.
    if (!(level <= 10 && level % 2 != 0))
        if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestInterstitialAd(false);
}

void GameOverPopController::Set_Ui_And_Data()
{
    Set_Header();
    // Being hit in a level cannot be undone by a video, so the offer is removed; a boss challenge
    // keeps it as a retry.
    if (Game().challengeType == CurrentChallengeType::Level && Game().gameOverReason == GameOverReason::HitPerson)
        if (auto* button = watchVideoButton.get()) button->SetActive(false);
    Set_WatchVideoText();
    SetLevelText();
    SetButton();
}

void GameOverPopController::Set_Header()
{
    if (auto* text = headerText.get()) text->SetText(HeaderFor(Game().gameOverReason));
}

void GameOverPopController::Set_WatchVideoText()
{
    if (auto* text = watchVideoText.get()) text->SetText(WatchVideoTextFor(Game().gameOverReason, InBossChallenge()));
}

void GameOverPopController::SetLevelText()
{
    // Stored level numbers count from zero, so a stored 4 reads LEVEL 5.
    if (auto* text = levelText.get())
        text->SetText(InBossChallenge() ? "BOSS CHALLENGE" : "LEVEL " + std::to_string(CommonGameData::LevelNumber() + 1));
}

void GameOverPopController::SetButton()
{
    // The two captions are tested separately, so a challenge type that is neither a level nor a
    // boss challenge shows neither.
    const bool level = Game().challengeType == CurrentChallengeType::Level;
    if (auto* retry = retryTextObj.get()) retry->SetActive(level);
    if (auto* challenge = challengeTextObj.get()) challenge->SetActive(InBossChallenge());
}

void GameOverPopController::PlayWatchVideoButtonHighlightAnim()
{
    // Called by the entry animation's event. The entry animator is switched off first, then the
    // button's own animator gets its trigger.
    if (auto* entry = entryAnimation.get()) entry->SetEnabled(false);
    if (auto* highlight = watchVideoButtonHighlight.get()) highlight->SetTrigger("Play");
}

void GameOverPopController::SkipLevelButton()
{
    // Nothing is granted here; the reward arrives in WatchButtonReward through the handler
    // registered under the same kind.
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void GameOverPopController::WatchButtonReward()
{
    // Set before any branch closes the popup, because OnDestroy reads it and would otherwise add
    // an interstitial after the paid video.
    isShownVideo = true;
    if (auto* button = watchVideoButton.get()) button->SetActive(false);
    GameManager& game = Game();
    switch (game.gameOverReason) {
    case GameOverReason::OutOfTime:
        // The extra time is stored before the game screen is shown, and the popup is hidden last
        // because that destroys this component. Extra moves follow the same order.
        game.targetTime = RewardTime;
        game.Show_Screen(GameManager::Screen::GamePlay, true);
        game.Hide_Popup();
        return;
    case GameOverReason::OutOfMoves:
        game.targetMoves = RewardMove;
        game.Show_Screen(GameManager::Screen::GamePlay, true);
        game.Hide_Popup();
        return;
    case GameOverReason::HitPerson:
        if (InBossChallenge()) Set_RetryChallenge();
        else Set_NextLevel();
        return;
    }
    throw engine::OutOfRange("gameOverReason", game.gameOverReason);
}

void GameOverPopController::Set_RetryChallenge()
{
    // The callback captures nothing from this popup and looks up the manager again, so it can run
    // after the popup is gone. HideAllPopUp then closes whatever is still open before the level is
    // reset.
    Manager::SceneController::LoadEnvironmentScene(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber(), [] {
        GameManager* game = GameManager::Instance.get();
        if (!game) return;
        game->HideAllPopUp();
        game->Show_Screen(GameManager::Screen::GamePlay, true);
        if (auto* screen = GamePlay::GamePlayController::Instance()) screen->Reset_Level();
    });
}

void GameOverPopController::Set_NextLevel()
{
    GamePlay::GamePlayManager::Next_Level();
    Game().Hide_Popup();
}

void GameOverPopController::Retry_Button()
{
    // Switching to level mode first makes a retry from a boss challenge return to the normal
    // levels.
    Game().challengeType = CurrentChallengeType::Level;
    GamePlay::GamePlayManager::Reset_Level();
}

void GameOverPopController::ThemeButton() { Game().Show_Popup(GameManager::Popup::ThemeSelection, false); }

void GameOverPopController::HomeButton()
{
    // Home also leaves boss mode, so the next game starts as a level.
    Game().challengeType = CurrentChallengeType::Level;
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

void GameOverPopController::OnDestroy()
{
    // 5. Leaving without a paid video: an interstitial.
    if (!isShownVideo)
        if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("GameOver", nullptr);
}

}  // namespace Screens
