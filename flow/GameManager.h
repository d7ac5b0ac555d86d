#pragma once
// Owns the interface stack (one screen, a stack of popups above it), the shared state of the
// level in play, the back key, and small shared services: toasts, time formats, the loading
// overlay, the click sound and a temporary strong gravity.
#include <optional>
#include <string>
#include <vector>

#include "flow/ChallengeType.h"
#include "flow/GameState.h"
#include "flow/GeneralDataManager.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "themes/ShopItemData.h"

namespace Manager {

class GameManager : public engine::Component {
public:
    using Popup = GeneralDataManager::Popup;
    using Screen = GeneralDataManager::Screen;

    static inline engine::Ref<GameManager> Instance;

    // Templates of the popups and screens (resource paths of registered templates).
    std::string settingPopUpPrefab, exitPopUpPrefab, freeCoinPopupPrefab, rateUsPopUpPrefab, moregameScreenPrefab,
        moreGame_AdViewPrefab, levelCompleteCoinRewardPopUp, levelCompleteThemeRewardPopUp, levelCompleteThemeNotAvailable,
        levelCompleteCarSceneRentPopUp, levelCompleteCarSceneRentTimeFinished, bosschallengeCompletePopUp,
        bossChallengeStartPopUp, gameOverPopUp, themeSelection, hintBuyPopUp;
    std::string gamePlayScreen;
    std::string tutorialHand;
    static constexpr const char* kToastTemplate = "Prefab/Toast";

    // Scene references.
    engine::Ref<engine::GameObject> homeScreen, adLoaderPanel, loadingPanel, splashScreen, coinObj;
    engine::Ref<engine::GameObject> popupsParent, screenParent, canvas;

    // Shared state of the level in play.
    CurrentChallengeType challengeType = CurrentChallengeType::Level;
    int currentBossChallengeNumber = 0;
    bool isGiantBossChallenge = false;
    int levelOrChallengeCompleteReward = 0;
    int currentChallengeNumber = 0;
    CurrentChallengeType lastSelectedTypeOnBossChallengeStart = CurrentChallengeType::Level;
    int startMoveInLevel = 50;
    int targetMoves = 0;
    int targetTime = 0;
    bool isGameStart = false;
    GameOverReason gameOverReason = GameOverReason::HitPerson;
    float mainPathSpeed = 18.f;
    float inParkingSpeed = 200.f;
    int ratePopUpLevel = 0;
    int number = 0;

    void Awake() override;
    void Update() override;

    void Show_Popup(Popup activePopup, bool isPreviousPopUpHide);
    void Hide_Popup();
    void HideAllPopUp();
    void Show_Screen(Screen activeScreen, bool destroyPreviousScreen);
    void Show_Home_Screen();
    void Hide_Screen();
    const std::string& TemplateOf(Popup popup) const;

    void MakeToast(const std::string& toastMessage);
    void NotEnoughCoinToast() { MakeToast("Not Enough Coin!"); }

    void Enable_Loading_Panel();
    void Disable_Loading_Panel();
    bool IsLoadingPanelShowing() const;
    bool IS_SplashScreenEnable() const;
    static bool Is_Internet_Available();

    void Play_Click_Sound();
    void Stop_Car_Sounds();

    static std::string Int_To_Minute_Second_Time(int value);
    static std::string Int_To_Hour_Minute_Second_Time(int value);

    engine::Routine Set_Temporary_Gravity();
    void Set_BossChallenge_Data(int challengeNumber, bool giantChallenge, int reward);

    // Level flow: what follows a finished board.
    void LevelCompleteNextButtonClick();
    int GetCurrentChallengeTypeCurrentNumber() const;
    void PlayUnblockCarChallenge();
    // The rent offer; true when its popup opened.
    bool CheckAndShowCarSceneThemeReward();
    void Show_Rate_Popup();
    // The theme the open rent offer is for.
    std::optional<ThemeSelection::ShopItemData> offeredRentItem;
    void Show_Free_Coin_PopUp();
    void TakeScreenshot();

    // The rented themes whose time ran out that the rent-finished popup shows (which ends their
    // rents): the first opens the popup, a second joins it.
    std::vector<ThemeSelection::ShopItemData> endedRentItems;
    void ShowRentTimeFinished(const ThemeSelection::ShopItemData& endedTheme);

private:
    void OnBackKey();
    GeneralDataManager& Registry() const;
    engine::Ref<engine::GameObject> toast_;
};

}  // namespace Manager
