#pragma once
// The boss and unblock challenge counters, kept in the store.

namespace Manager {

struct ChallengeDataNew;

class ChallengeDataManager {
public:
    // Number of the last boss challenge started; 1 while none has been.
    static int CurrentChallengeNumber();
    static void SetCurrentChallengeNumber(int value);
    // Number of the next unblock challenge to play.
    static int UnblockChallengeNumber();
    static void SetUnblockChallengeNumber(int value);

    static void NextChallenge() { SetUnblockChallengeNumber(UnblockChallengeNumber() + 1); }
    static void SetOldData(const ChallengeDataNew& challengeDataNew);
};

}  // namespace Manager
