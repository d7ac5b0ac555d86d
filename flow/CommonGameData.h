#pragma once
// Coins, level counters and the theme-reward counter, read from and written to the store on
// every access.
#include <string>

#include "platform/core/Signal.h"

namespace Manager {

struct GameData;

class CommonGameData {
public:
    static constexpr int RoadAndTrailThemeRewardInterval = 8;
    static constexpr int CarAndSceneThemeRewardInterval = 6;
    static constexpr int BossChallengeInterval = 3;
    static constexpr int GiantBossChallengeInterval = 5;

    static std::string GetKeyName(const std::string& mainClassName, const std::string& objectName)
    {
        return mainClassName + "_" + objectName;
    }

    static int Coin();
    static void SetCoin(int value);
    static int LevelNumber();
    static void SetLevelNumber(int value);
    static int CurrentCompletedLevel();
    static void SetCurrentCompletedLevel(int value);
    static int ThemeRewardItemTypeNumber();
    static void SetThemeRewardItemTypeNumber(int value);
    static bool IsHapticVibrationOn();
    static void SetIsHapticVibrationOn(bool value);
    // The boss challenge counter, kept by the challenge store.
    static int BossChallengeNumber();
    static void SetBossChallengeNumber(int value);

    static void AddCoin(int addedCoin);
    // Does not check the balance: callers compare first and show a toast when it is short.
    static void DeductCoin(int deductCoin);
    static void AddCoinWithAnimation(int addedCoin);
    static void IncreaseLevelNumber();
    static void IncreaseCurrentCompletedLevel();
    static void IncreaseThemeRewardItemNumber();
    static void SetOldData(const GameData& gameData);
    // 200 to 249 coins.
    static int GetBossChallengeReward();

    // What the screens that show these values listen to: the coin counter refreshes its text when
    // the total changes (not for coins added with their flight), the coin flight starts for coins
    // added with animation.
    static inline engine::Signal<> onCoinChanged{"coin total changed"};
    static inline engine::Signal<int> onCoinFlight{"coin flight"};
};

}  // namespace Manager
