/*
 * Two independent counters sit in the preference store under keys prefixed with the class name,
 * and either reads as 1 until something is stored.
 */
#include "flow/ChallengeDataManager.h"

#include "flow/CommonGameData.h"
#include "flow/GameData.h"
#include "flow/PrefManager.h"

namespace Manager {
namespace {
std::string Key(const char* name) { return CommonGameData::GetKeyName("ChallengeDataManager", name); }
}  // namespace

int ChallengeDataManager::CurrentChallengeNumber() { return PrefManager::GetInt(Key("CurrentChallengeNumber"), 1); }
void ChallengeDataManager::SetCurrentChallengeNumber(int value) { PrefManager::SetInt(Key("CurrentChallengeNumber"), value); }
int ChallengeDataManager::UnblockChallengeNumber() { return PrefManager::GetInt(Key("UnblockChallengeNumber"), 1); }
void ChallengeDataManager::SetUnblockChallengeNumber(int value) { PrefManager::SetInt(Key("UnblockChallengeNumber"), value); }

// Copies only the boss challenge number; the unblock counter keeps whatever the store holds.
void ChallengeDataManager::SetOldData(const ChallengeDataNew& challengeDataNew)
{
    SetCurrentChallengeNumber(challengeDataNew.CurrentChallengeNumber);
}

}  // namespace Manager
