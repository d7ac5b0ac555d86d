#pragma once
// Shared settings, the rating and tutorial flags, the popup and screen registry, and the start-up
// load that converts the earlier save format. One persistent instance for the whole run.
#include <string>
#include <vector>

#include "flow/GameData.h"
#include "flow/GameSettings.h"
#include "platform/core/Signal.h"
#include "platform/scene/Component.h"

namespace Manager {

class GeneralDataManager : public engine::Component {
public:
    enum class Popup {
        Empty = 0,
        SettingPopUp = 1,
        ExitPopUp = 2,
        FreeCoinPopUp = 3,
        RateUsPopUp = 4,
        MoreGameScreen = 5,
        MoreGameAdView = 6,
        LevelCompleteCoinReward = 7,
        LevelCompleteThemeReward = 8,
        LevelCompleteThemeNotAvailable = 9,
        LevelCompleteCarSceneRentPopUp = 10,
        LevelCompleteCarSceneRentTimeFinished = 11,
        BossChallengeComplete = 12,
        BossChallengeStart = 13,
        GameOver = 14,
        ThemeSelection = 15,
        HintBuyPopUp = 18,
    };
    enum class Screen { Empty = 0, Home = 1, GamePlay = 2 };

    static inline engine::Ref<GeneralDataManager> Instance;

    static constexpr const char* GameDataKey = "GameData";
    static constexpr const char* ChallengeOldDataKey = "_challengeDataOldGameData";

    int watchVideoCoin = 50;
    GameData oldGameData;
    int totalLevel = 575;
    int totalBossChallenge = 530;
    int totalChallenge = 530;
    std::string androidShareAndRateLink;
    bool testMode = false;

    // The popup and screen registry (kept in step by the game manager).
    static inline engine::Ref<engine::GameObject> ActivePopUpObj;
    std::vector<Popup> currentOpenedPopupList;
    static inline engine::Ref<engine::GameObject> ActiveScreenObj;
    static inline Screen CurrentScreen = Screen::Home;

    static bool userGiveRating();
    static void SetUserGiveRating(bool value);
    bool isUnlockCarTutorialShowed() const;
    void SetIsUnlockCarTutorialShowed(bool value);

    // Takes the values of the settings resource (the scene may then override them).
    void ApplySettings(const GameSettings& settings);
    void Load_Data();
    // After the stored values are loaded: the coin counter and the home screen's level text refresh.
    static inline engine::Signal<> onDataLoaded{"data loaded"};
    void Rate_Link_Open();
    // The store's app-page address, to which a package identifier is appended (Links.h).
    const std::string& storeAppPageAddress() const { return storeAppPageAddress_; }
    // This game's package identifier (the cross-promotion service leaves it out of its list).
    const std::string& applicationId() const { return applicationId_; }

    void Awake() override;
    void Start() override;

private:
    std::string storeAppPageAddress_ = "market://details?id=";
    std::string applicationId_ = "com.vornique.parking";
};

const char* ToString(GeneralDataManager::Popup popup);

}  // namespace Manager
