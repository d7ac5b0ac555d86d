/*
 * Turns a board mode into its enumerator's name, and throws OutOfRange for a value that is none of
 * the three modes.
 */
#include "flow/ChallengeType.h"

#include "platform/core/Errors.h"

namespace Manager {

const char* ToString(CurrentChallengeType type)
{
    switch (type) {
    case CurrentChallengeType::Level: return "Level";
    case CurrentChallengeType::BossChallenge: return "BossChallenge";
    case CurrentChallengeType::UnblockChallenge: return "UnblockChallenge";
    }
    throw engine::OutOfRange("challengeType", type);
}

}  // namespace Manager
