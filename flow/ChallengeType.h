#pragma once
// The mode of the board in play.
namespace Manager {

enum class CurrentChallengeType { Level = 0, BossChallenge = 1, UnblockChallenge = 2 };

const char* ToString(CurrentChallengeType type);

}  // namespace Manager
