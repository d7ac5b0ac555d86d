#pragma once
// Plays a level file's shortest solution through the real game, headless, the way a player would:
// the solver's swipes through the touch path, a human pace where the clock runs, the tutorial's
// own swipes on the first level, and an unblock challenge either by the player's full slides or
// by following its hint hand step by step. A file passes when the game shows it won.
#include <filesystem>
#include <string>
#include <vector>

#include "play/SwipeDirection.h"
#include "tools/levels/BoardBuild.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/SwipeScript.h"

namespace levels {

// A player needs about this long for a move on a timed board, and this long to take the board in
// before the first one.
inline constexpr float kHumanSecondsPerMove = 2.f;
inline constexpr float kHumanSecondsToBegin = 4.f;

// A solver's swipe direction as the game's swipe takes it.
GamePlay::SwipeDirection GameDirection(ScriptDirection direction);

enum class ReplayWay {
    Slides,  // the solver's swipes
    Hints,   // unblock only: ask for the hint and swipe as its hand shows
};

struct ReplayPlan {
    LevelFile file;
    ReplayWay way = ReplayWay::Slides;
    int counter = 0;  // the mode's counter the game first plays the file at
    Rotation rotation = Rotation::AsWritten;
    std::vector<ScriptSwipe> swipes;  // Slides: in play order
    int hintSteps = 0;                // Hints: the file's hint list length
    float pace = 0.f;                 // seconds between swipes; 0 lets the board settle each time
    float lead = 0.f;                 // seconds before the first swipe
    bool guidedHint = false;          // the hint starts by itself (unblock challenge 1, first time)
    std::string error;                // why there is no plan

    bool ok() const { return error.empty(); }
};

// The counter at which the game first plays a file: a level's own number, boss challenge files 0
// and 1 at 530 and 531, unblock challenge file 0 at 530; the others their own number.
int FirstCounter(Mode mode, int number);

// Solves the file as the game first plays it.
ReplayPlan PlanReplay(const LevelFile& file, ReplayWay way);

struct ReplayOutcome {
    bool won = false;
    std::string why;    // what went wrong, when not won
    int swipes = 0;     // swipes (or hint steps) played
    int movesLeft = 0;  // the game's move counter at the end
    int timeLeft = 0;   // the game's clock at the end, in seconds
    float seconds = 0;  // game time from the board's start to the win
};

// Plays one plan in a fresh headless game. The engine must not be running anything else.
ReplayOutcome PlayReplay(const ReplayPlan& plan);

// One play of a file.
struct ReplayCase {
    std::string feature;  // what the case covers, e.g. "pedestrians"
    std::filesystem::path path;
    Mode mode = Mode::Level;
    int number = 0;
    ReplayWay way = ReplayWay::Slides;
};

// A few files that between them cover every chain and every feature of the content: the tutorial,
// walls, pedestrians, long cars, move limits, the replayed levels, boss and giant boss
// challenges, the guided hint, and an unblock challenge by hints and by slides. Picked from the
// files as they are, so a regenerated set is covered the same way.
std::vector<ReplayCase> ReplaySample(const std::filesystem::path& content);

// Every file of the content: each once, unblock challenges once by slides and once by hints.
std::vector<ReplayCase> ReplayEverything(const std::filesystem::path& content);

// Plans and plays one case; empty when it was won, else the reason.
std::string ReplayProblem(const ReplayCase& replayCase);

}  // namespace levels
