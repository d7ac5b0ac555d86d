#pragma once
// The player bot, for soak runs, demos and checks. Called once before every frame (headless or
// windowed, like the input script runner), it looks at the game and acts through the real
// pointer, as a player would: it waits out the splash, the loading overlay and the ads (watching
// a rewarded video to its end, closing an interstitial once it may), presses PLAY or the
// challenge button at home, plays each board by the level solver, and presses the buttons of the
// popups that follow (next, a video for more coins, a boss offer taken or skipped, retry after a
// loss). It prints a line for each board and a summary at the end.
//
// With `shop` it also spends its coins and takes the theme offers: it opens the theme screen
// from home and now and then from a level-end popup, buys, selects and wins themes there (see
// ShopPlayer), watches the videos of the theme rewards, rents the car or scene offered and buys
// back an ended rent; the summary counts each, as the stores saw it (see ThemeLedger).
//
//   autoplay::Autoplay bot(options, engine::window::ScriptRunner::InputFeed());
//   while (bot.Advance(seconds)) { engine::Engine::Get().Frame(kFrame); seconds += kFrame; }
//   bot.Finish();
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/core/Time.h"
#include "tools/autoplay/BotChoices.h"
#include "tools/autoplay/GameView.h"
#include "tools/autoplay/Losing.h"
#include "tools/autoplay/PointerHand.h"
#include "tools/autoplay/RunRecord.h"
#include "tools/autoplay/ScreenButtons.h"
#include "tools/autoplay/ShopPlayer.h"
#include "tools/autoplay/ThemeLedger.h"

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
    // With `shop`:
    double shopFromHome = 0.25;         // open the theme screen at home before playing
    double homeToSpend = 0.4;           // go home after a win while some locked theme is affordable
    double shopFromHomeWhenRich = 0.6;  // the same while some locked theme is affordable
    double shopFromPopup = 0.1;         // open it from a level-end popup's theme button
    ShopWishes shopWishes;              // what is done there
    double watchThemeReward = 0.7;      // the video that wins a level's road or trail theme
    double watchCoinsInstead = 0.6;     // the video that pays coins when no theme is left to win
    double rentTheme = 0.7;             // the video that rents the car or scene offered for a day
    double buyAfterRent = 0.6;          // buy an ended rent's theme, when the coins are there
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
    // Also buys, selects, rents and wins themes.
    bool shop = false;
    // A day of the wall clock passes every this many boards, so rents end within a run; the wall
    // clock then follows the run's game time from where it stood (engine::Time::SetNow) and stays
    // where the run leaves it. 0 keeps the real clock.
    int dayEvery = 0;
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
    const ShopCounts& shopCounts() const { return ledger_.counts(); }
    RunTotals Totals() const;

private:
    struct PopupVisit;

    void Act(const GameView& view, double now);
    void HandleAd(const engine::ads::FullScreenAdState& ad, double now);
    void HandlePopup(const GameView& view, double now);
    void HandleHome(const GameView& view, double now);
    void HandleBoard(const GameView& view, double now);
    void HandleThemeScreen(const GameView& view, double now);
    void EndShopVisit();
    void StartVisit(const GameView& view, double now);
    std::optional<FoundButton> ShopButton(const engine::GameObject& popup, PopupVisit& v);
    void OpenBoard(GamePlay::LevelGenerator& generator, bool resumed);
    void EndBoard(Popup popup);
    std::optional<GameOverReason> ChooseLoss(int index, const GamePlay::LevelGenerator& generator, bool& couldNotLose);
    bool GoHomeAfterWin();
    // With the shop, a player who can afford a theme goes home to spend now and then.
    bool RichEnoughToShop();
    bool Watch(const GameView& view, double now);
    void Stop(const std::string& why);
    void SetClock(double now);
    // A picture of the screen, unless it shows nothing new: named after what it shows first,
    // and after what else it shows that no picture has shown yet.
    void Snap(const std::string& what, const std::vector<std::string>& alsoShows = {});
    void Print(const std::string& line) const;
    // The coin total, read from the store after a coin signal.
    int Coins();

    AutoplayOptions options_;
    BotChoices choices_;
    PointerHand hand_;
    RunRecord record_;
    int logToken_ = 0;
    int logErrors_ = 0, logWarnings_ = 0;
    int coinTokens_[2] = {0, 0};
    bool coinsDirty_ = true;
    int coins_ = 0;

    bool started_ = false, finished_ = false, stuck_ = false, summarised_ = false;
    std::string stopped_;
    double firstSeconds_ = 0, lastSeconds_ = 0;
    // Wall time from the first look, for the summary's pace.
    std::chrono::steady_clock::time_point wallStart_{}, wallLast_{};
    std::string signature_;
    double changedAt_ = 0;
    double quietSince_ = 0;  // the last time an overlay or ad covered the screen

    std::unique_ptr<BoardPlayer> board_;
    std::optional<BoardResult> open_;  // the board in play, until its end popup
    bool resetPressed_ = false;
    int resets_ = 0, replansBefore_ = 0;
    std::unique_ptr<PopupVisit> visit_;
    // Popups under the theme screen or another popup, taken up again as they were.
    std::vector<std::unique_ptr<PopupVisit>> parked_;
    double homeSince_ = -1, homeLook_ = 0, homePressedAt_ = -1;
    bool homeChallenge_ = false, homeShop_ = false;
    bool homeToShop_ = false;  // went home to spend its coins
    double adReadyAt_ = -1;
    int boardsSinceChallenge_ = 0, challengeGap_ = 0;
    std::set<GameOverReason> lostBy_;
    std::set<std::string> snapped_;
    int shots_ = 0;

    ThemeLedger ledger_;
    std::unique_ptr<ShopPlayer> shop_;
    ShopCounts shopBefore_;        // the counts as the visit to the theme screen began
    bool shopSinceBoard_ = false;  // the theme screen was open since the last board began
    bool shopFromHome_ = false;    // the theme screen was opened from home, not from a popup
    bool lookedAround_ = false;    // every tab was looked at once

    engine::Time::WallClock::time_point clockStart_;
    std::optional<double> clockFrom_;  // the game time the wall clock starts from
    int days_ = 0;
};

}  // namespace autoplay
