/*
 * Coins, level counters and the vibration setting pass straight through to the preference store,
 * so there is no cached copy to keep in step. AddCoin, DeductCoin and AddCoinWithAnimation write
 * the new total first and then fire a signal, so a listener that reads Coin() sees the new value.
 * The plain setters and SetOldData fire nothing. The boss challenge number is forwarded to
 * ChallengeDataManager and stored under that class's key.
 */
#include "flow/CommonGameData.h"

#include "flow/ChallengeDataManager.h"
#include "flow/GameData.h"
#include "flow/PrefManager.h"
#include "platform/core/Random.h"

namespace Manager {
namespace {

std::string Key(const char* name) { return CommonGameData::GetKeyName("CommonGameData", name); }

}  // namespace

int CommonGameData::Coin() { return PrefManager::GetInt(Key("Coin"), 0); }
void CommonGameData::SetCoin(int value) { PrefManager::SetInt(Key("Coin"), value); }
int CommonGameData::LevelNumber() { return PrefManager::GetInt(Key("LevelNumber"), 0); }
void CommonGameData::SetLevelNumber(int value) { PrefManager::SetInt(Key("LevelNumber"), value); }
int CommonGameData::CurrentCompletedLevel() { return PrefManager::GetInt(Key("CurrentCompletedLevel"), 0); }
void CommonGameData::SetCurrentCompletedLevel(int value) { PrefManager::SetInt(Key("CurrentCompletedLevel"), value); }
int CommonGameData::ThemeRewardItemTypeNumber() { return PrefManager::GetInt(Key("ThemeRewardItemTypeNumber"), 0); }
void CommonGameData::SetThemeRewardItemTypeNumber(int value) { PrefManager::SetInt(Key("ThemeRewardItemTypeNumber"), value); }
// This key has no class prefix, unlike the others here; adding one would make a stored choice read
// as the default, on.
bool CommonGameData::IsHapticVibrationOn() { return PrefManager::GetBool("IsHapticVibrationOn", true); }
void CommonGameData::SetIsHapticVibrationOn(bool value) { PrefManager::SetBool("IsHapticVibrationOn", value); }
int CommonGameData::BossChallengeNumber() { return ChallengeDataManager::CurrentChallengeNumber(); }
void CommonGameData::SetBossChallengeNumber(int value) { ChallengeDataManager::SetCurrentChallengeNumber(value); }

void CommonGameData::AddCoin(int addedCoin)
{
    SetCoin(Coin() + addedCoin);
    onCoinChanged.Invoke();
}

void CommonGameData::DeductCoin(int deductCoin)
{
    SetCoin(Coin() - deductCoin);
    onCoinChanged.Invoke();
}

void CommonGameData::AddCoinWithAnimation(int addedCoin)
{
    SetCoin(Coin() + addedCoin);
    // The total is already stored here; listeners get the added amount, not the total, and
    // onCoinChanged stays silent.
    onCoinFlight.Invoke(addedCoin);
}

void CommonGameData::IncreaseLevelNumber() { SetLevelNumber(LevelNumber() + 1); }
void CommonGameData::IncreaseCurrentCompletedLevel() { SetCurrentCompletedLevel(CurrentCompletedLevel() + 1); }

void CommonGameData::IncreaseThemeRewardItemNumber()
{
    const int next = ThemeRewardItemTypeNumber() + 1;
    // From the initial 0 the counter goes to 1, then 2; the next step gives 3, which wraps to 1,
    // so 0 does not return.
    SetThemeRewardItemTypeNumber(next > 2 ? 1 : next);
}

void CommonGameData::SetOldData(const GameData& gameData)
{
    SetCoin(gameData.Coin);
    SetLevelNumber(gameData.levelNumber);
}

int CommonGameData::GetBossChallengeReward() { return engine::Random::Range(200, 250); }

}  // namespace Manager
