#pragma once
// What a run of the bot did: a line for each board as it ends, the coins that came and went,
// and the summary at the end of the run.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/ChallengeType.h"
#include "flow/GameState.h"
#include "tools/autoplay/ShopPlayer.h"
#include "tools/autoplay/ThemeLedger.h"

namespace autoplay {

using Manager::CurrentChallengeType;
using Manager::GameOverReason;

struct BoardResult {
    int index = 0;  // 1 for the run's first board
    CurrentChallengeType mode = CurrentChallengeType::Level;
    int number = 0;  // as the player reads it: "LEVEL 1" is the first regular level
    bool giant = false;
    std::string way;       // how it was played, when not by the solver's plan: "tutorial", "guided hint"
    bool resumed = false;  // the same board again after a lost end, with more moves or time
    bool won = false;
    GameOverReason reason = GameOverReason::HitPerson;  // when lost
    std::optional<GameOverReason> aim;                  // the reason it was to be lost by
    bool couldNotLose = false;                          // a loss was due and none of the board's rules allowed one
    int moves = 0;                                      // swipes that took
    int replans = 0;                                    // plans made again: the board did not come out as the solver said
    int resets = 0;                                     // the bot reset the board to play it from its start
    int coinsAfter = 0;
    bool dayPassed = false;  // the wall clock moved on a day after it
};

// Counts by kind, as the advertising manager keeps them.
using KindCounts = std::map<std::string, int>;

struct RunTotals {
    double seconds = 0;  // of game time
    unsigned long long seed = 0;
    std::string stopped;  // why the run ended early, when it did
    int levelNumber = 0, completedLevels = 0, bossChallengeNumber = 0, unblockChallengeNumber = 0;
    KindCounts interstitials, rewardedVideos, rewardsPaid;
    std::string network;  // the ad network's own counters
    int logErrors = 0, logWarnings = 0;
    std::optional<ShopCounts> shop;  // what was done with themes, when the bot shopped
    int days = 0;                    // days the wall clock was moved on
};

class RunRecord {
public:
    void Begin(int coins);
    // The coin total now; a rise is counted as earned, a fall as spent.
    void Coins(int total);
    void Add(const BoardResult& board);

    const std::vector<BoardResult>& boards() const { return boards_; }
    int earned() const { return earned_; }
    int spent() const { return spent_; }

    static std::string Line(const BoardResult& board);
    // One visit to the theme screen: what the player came for, and what the stores say came of it.
    static std::string ShopVisitLine(const std::vector<ShopPlayer::Goal>& goals, bool fromHome, const ShopCounts& before,
                                     const ShopCounts& after);
    std::vector<std::string> Summary(const RunTotals& totals) const;

private:
    std::vector<BoardResult> boards_;
    int first_ = 0, last_ = 0, earned_ = 0, spent_ = 0;
};

const char* ModeName(CurrentChallengeType mode, bool plural = false);

}  // namespace autoplay
