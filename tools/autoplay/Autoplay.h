#pragma once
// The player bot, for soak runs, demos and checks. Called once before every frame (headless or
// windowed, like the input script runner), it looks at the game and acts through the real
// pointer, as a player would: it waits out the splash, the loading overlay and the ads (watching
// a rewarded video to its end, closing an interstitial once it may), presses PLAY or the
// challenge button at home, plays each board by the level solver, and presses the buttons of the
// popups that follow (next, a video for more coins, a boss offer taken or skipped, retry after a
// loss). It prints a line for each board and a summary at the end.
//
//   autoplay::Autoplay bot(options, engine::window::ScriptRunner::InputFeed());
//   while (bot.Advance(seconds)) { engine::Engine::Get().Frame(kFrame); seconds += kFrame; }
//   bot.Finish();
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/ads/AdSettings.h"
#include "tools/autoplay/BotChoices.h"
#include "tools/autoplay/GameView.h"
#include "tools/autoplay/Losing.h"
#include "tools/autoplay/PointerHand.h"
#include "tools/autoplay/RunRecord.h"

namespace autoplay {

class BoardPlayer;

// How the bot chooses where a player has a choice; every draw comes from its seed.
struct AutoplayPolicy {
    double watchLevelVideo = 0.35;                 // watch the video that multiplies a won level's coins
    double watchBossVideo = 0.35;                  // the same on a won boss challenge
    double watchGameOverVideo = 0.5;               // more moves or time (or the boss again) after a loss
    double playBoss = 0.8;                         // take a boss offer rather than skip it
    double goHome = 0.08;                          // leave a won board through its home button
    double leaveUnblockChain = 0.5;                // after a won unblock challenge, go home rather than on
    int challengeGapMin = 4, challengeGapMax = 9;  // boards between unblock challenges
};

struct AutoplayOptions {
    int boards = 10;    // boards to play to their end
    int loseEvery = 0;  // lose every K-th board on purpose (0: never)
    std::uint64_t seed = 1;
    // Nothing on screen changes for this long (game time): the run is stuck and stops.
    double stallSeconds = 120.0;
    // The ad network's waits for the run (a test makes them short); none keeps the game's.
    std::optional<engine::ads::AdSettings> adSettings;
    // Pictures of the run saved into the data folder, where a renderer draws the frames.
    int screenshots = 0;
    AutoplayPolicy policy;
    // Where the board lines and the summary go; stdout when empty.
    std::function<void(const std::string&)> print;
};

class Autoplay {
public:
    Autoplay(AutoplayOptions options, PointerHand::Feed feed);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // One look at the game and at most one action, before a frame at `gameSeconds`; false once
    // the run is over (its boards played, or stuck).
    bool Advance(double gameSeconds);
    // Ends the run, if it has not ended yet (the reason shows in the summary), and prints the
    // summary once.
    void Finish(const std::string& stoppedBecause = {});

    bool finished() const { return finished_; }
    // The run stopped because it was stuck or a board could not be played.
    bool stuck() const { return stuck_; }
    // 0 when the boards were played, 5 when the run got stuck, 6 when the log has error lines.
    int ExitStatus() const;
    const RunRecord& record() const { return record_; }
    RunTotals Totals() const;

private:
    struct PopupVisit;

    void Act(const GameView& view, double now);
    void HandleAd(const engine::ads::FullScreenAdState& ad, double now);
    void HandlePopup(const GameView& view, double now);
    void HandleHome(const GameView& view, double now);
    void HandleBoard(const GameView& view, double now);
    void OpenBoard(GamePlay::LevelGenerator& generator, bool resumed);
    void EndBoard(Popup popup);
    std::optional<GameOverReason> ChooseLoss(int index, const GamePlay::LevelGenerator& generator, bool& couldNotLose);
    bool GoHomeAfterWin();
    bool Watch(const GameView& view, double now);
    void Stop(const std::string& why);
    void Snap(const std::string& what);
    void Print(const std::string& line) const;

    AutoplayOptions options_;
    BotChoices choices_;
    PointerHand hand_;
    RunRecord record_;
    int logToken_ = 0;
    int logErrors_ = 0, logWarnings_ = 0;

    bool started_ = false, finished_ = false, stuck_ = false, summarised_ = false;
    std::string stopped_;
    double firstSeconds_ = 0, lastSeconds_ = 0;
    std::string signature_;
    double changedAt_ = 0;
    double quietSince_ = 0;  // the last time an overlay or ad covered the screen

    std::unique_ptr<BoardPlayer> board_;
    std::optional<BoardResult> open_;  // the board in play, until its end popup
    bool resetPressed_ = false;
    int resets_ = 0, replansBefore_ = 0;
    std::unique_ptr<PopupVisit> visit_;
    double homeSince_ = -1, homeLook_ = 0, homePressedAt_ = -1;
    bool homeChallenge_ = false;
    double adReadyAt_ = -1;
    int boardsSinceChallenge_ = 0, challengeGap_ = 0;
    std::set<GameOverReason> lostBy_;
    std::set<std::string> snapped_;
};

}  // namespace autoplay
