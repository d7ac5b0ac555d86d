#include "tools/autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdsManager.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/ads/AdInspector.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "platform/device/ScreenCapture.h"
#include "platform/scene/GameObject.h"
#include "tools/autoplay/BoardPlayer.h"
#include "tools/autoplay/ScreenButtons.h"

namespace autoplay {

using Manager::CommonGameData;
using Manager::CurrentChallengeType;

namespace {

// A press that changed nothing is tried again after this long.
constexpr double kPressPatience = 2.5;
// After the bot's own reset a board that again cannot be planned ends the run.
constexpr int kResetsPerBoard = 2;

bool EndsABoard(Popup popup)
{
    switch (popup) {
    case Popup::LevelCompleteCoinReward:
    case Popup::LevelCompleteThemeReward:
    case Popup::LevelCompleteThemeNotAvailable:
    case Popup::BossChallengeComplete:
    case Popup::GameOver: return true;
    default: return false;
    }
}

// The ways out of a popup the bot has no plan for: its close button before anything that leaves
// the board behind.
std::optional<FoundButton> AnyWayOut(const engine::GameObject& popup)
{
    return FirstPressable(popup, {"CloseButton", "NextButton", "ContinueButton", "SkipButton", "NoThanksButton", "LaterButton",
                                  "NoButton", "OkButton", "HomeButton"});
}

Manager::GameManager& Game() { return *Manager::GameManager::Instance; }

}  // namespace

struct Autoplay::PopupVisit {
    engine::ObjectId object;
    Popup popup = Popup::Empty;
    double seenAt = 0;
    double look = 0;  // how long the player looks before pressing
    bool watch = false, home = false, play = false;
    bool videoAsked = false;
    int presses = 0;
    double pressedAt = 0;
};

Autoplay::Autoplay(AutoplayOptions options, PointerHand::Feed feed)
    : options_(std::move(options)), choices_(options_.seed), hand_(std::move(feed))
{
    challengeGap_ = choices_.Between(options_.policy.challengeGapMin, options_.policy.challengeGapMax);
    if (options_.adSettings) engine::ads::MobileAds::Configure(*options_.adSettings);
    logToken_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++logErrors_;
        if (level == engine::LogLevel::Warning) ++logWarnings_;
    });
}

Autoplay::~Autoplay() { engine::Log::RemoveListener(logToken_); }

void Autoplay::Print(const std::string& line) const
{
    if (options_.print) {
        options_.print(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool Autoplay::Advance(double now)
{
    if (finished_) return false;
    lastSeconds_ = now;
    hand_.Advance(now);
    const GameView view = LookAtGame();
    if (view.started && !started_) {
        started_ = true;
        firstSeconds_ = now;
        changedAt_ = now;
        record_.Begin(CommonGameData::Coin());
    }
    if (started_) record_.Coins(CommonGameData::Coin());
    if (!Watch(view, now)) return false;
    if (!hand_.busy()) Act(view, now);
    return !finished_;
}

bool Autoplay::Watch(const GameView& view, double now)
{
    std::string signature = view.Signature();
    if (board_) signature += " swipes" + std::to_string(board_->swipes());
    if (signature != signature_) {
        signature_ = std::move(signature);
        changedAt_ = now;
        return true;
    }
    if (now - changedAt_ < options_.stallSeconds) return true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", options_.stallSeconds);
    Stop(std::string("nothing has changed for ") + seconds + " s of game time: " + view.Describe());
    return false;
}

void Autoplay::Stop(const std::string& why)
{
    engine::Log::Error("Autoplay: " + why);
    stuck_ = true;
    finished_ = true;
    stopped_ = why;
}

void Autoplay::Act(const GameView& view, double now)
{
    if (view.ad) {
        quietSince_ = now;
        HandleAd(*view.ad, now);
        return;
    }
    adReadyAt_ = -1;
    if (view.Covered() || !view.started) {
        quietSince_ = now;
        return;
    }
    if (view.popupObject) {
        HandlePopup(view, now);
        return;
    }
    if (view.home) {
        HandleHome(view, now);
        return;
    }
    homeSince_ = -1;
    if (view.playing) HandleBoard(view, now);
}

void Autoplay::HandleAd(const engine::ads::FullScreenAdState& ad, double now)
{
    namespace ads = engine::ads;
    // A video is watched to its end; an interstitial is closed as soon as it offers its close.
    if (ad.confirmingClose) {
        if (auto at = ads::AdInspector::ButtonCentre(ads::kResumeButtonName)) hand_.Tap(*at, now);
        return;
    }
    const bool done = ad.format == ads::AdFormat::Rewarded ? ad.rewardEarned : ad.closeButtonShown;
    if (!done) return;
    if (adReadyAt_ < 0) {
        adReadyAt_ = now + choices_.Seconds(0.3, 1.0);
        Snap(ad.format == ads::AdFormat::Rewarded ? "rewarded-video" : "interstitial");
    }
    if (now < adReadyAt_) return;
    if (auto at = ads::AdInspector::ButtonCentre(ads::kCloseButtonName)) {
        hand_.Tap(*at, now);
        adReadyAt_ = now + kPressPatience;
    }
}

bool Autoplay::GoHomeAfterWin()
{
    const AutoplayPolicy& p = options_.policy;
    switch (Game().challengeType) {
    case CurrentChallengeType::UnblockChallenge: return choices_.Chance(p.leaveUnblockChain);
    case CurrentChallengeType::Level:
        // An unblock challenge is due: it starts from the home screen.
        if (boardsSinceChallenge_ >= challengeGap_) return true;
        return choices_.Chance(p.goHome);
    case CurrentChallengeType::BossChallenge: return choices_.Chance(p.goHome);
    }
    return false;
}

void Autoplay::HandlePopup(const GameView& view, double now)
{
    const engine::GameObject& popup = *view.popupObject;
    if (!visit_ || !(visit_->object == popup.Object::id())) {
        // A new popup: decide what the player will do there, and count the board it ends.
        visit_ = std::make_unique<PopupVisit>();
        PopupVisit& v = *visit_;
        v.object = popup.Object::id();
        v.popup = view.popup;
        v.seenAt = now;
        v.look = choices_.Seconds(0.6, 1.4);
        const AutoplayPolicy& p = options_.policy;
        switch (view.popup) {
        case Popup::LevelCompleteCoinReward:
        case Popup::BossChallengeComplete:
            v.watch = choices_.Chance(view.popup == Popup::BossChallengeComplete ? p.watchBossVideo : p.watchLevelVideo);
            // Long enough for the multiplier's arrow to have started swinging.
            if (v.watch) v.look = choices_.Seconds(1.2, 2.6);
            v.home = GoHomeAfterWin();
            break;
        case Popup::GameOver:
            v.watch = choices_.Chance(p.watchGameOverVideo);
            v.home = choices_.Chance(p.goHome / 2);
            break;
        case Popup::BossChallengeStart: v.play = choices_.Chance(p.playBoss); break;
        default: break;
        }
        if (EndsABoard(view.popup)) EndBoard(view.popup);
        if (finished_) return;
    }
    PopupVisit& v = *visit_;
    if (now - std::max(v.seenAt, quietSince_) < v.look) return;
    if (v.presses > 0 && now - v.pressedAt < kPressPatience) return;

    std::optional<FoundButton> button;
    const auto video = [&]() -> std::optional<FoundButton> {
        if (!v.watch || v.videoAsked) return std::nullopt;
        if (auto at = PressableButton(popup, "WatchVideoButton")) return FoundButton{"WatchVideoButton", *at};
        return std::nullopt;
    };
    switch (v.popup) {
    case Popup::LevelCompleteCoinReward:
    case Popup::BossChallengeComplete:
        button = video();
        if (!button) button = FirstPressable(popup, {v.home ? "HomeButton" : "NextButton"});
        break;
    case Popup::GameOver:
        button = video();
        if (!button) button = FirstPressable(popup, {v.home ? "HomeButton" : "RetryButton"});
        break;
    case Popup::BossChallengeStart: button = FirstPressable(popup, {v.play ? "PlayButton" : "SkipButton"}); break;
    default: button = AnyWayOut(popup); break;
    }
    if (!button) return;
    Snap(Manager::ToString(v.popup));
    hand_.Tap(button->at, now);
    ++v.presses;
    v.pressedAt = now;
    if (button->name == "WatchVideoButton") v.videoAsked = true;
}

void Autoplay::HandleHome(const GameView& view, double now)
{
    if (homeSince_ < 0) {
        homeSince_ = now;
        homeLook_ = choices_.Seconds(0.6, 1.5);
        homePressedAt_ = -1;
        // An unblock challenge is due: the challenge button, else PLAY.
        homeChallenge_ = boardsSinceChallenge_ >= challengeGap_;
    }
    if (now - std::max(homeSince_, quietSince_) < homeLook_) return;
    if (homePressedAt_ >= 0 && now - homePressedAt_ < kPressPatience) return;
    // PLAY opens the in-level screen over the board behind the home screen: it must be built.
    if (!view.board) return;
    std::optional<engine::Vec2> at;
    if (homeChallenge_) at = PressableButton(*view.home, "ChallengeButton");
    const bool challenge = at.has_value();
    if (!at) at = PressableButton(*view.home, "PlayButton");
    if (!at) return;
    Snap("home");
    hand_.Tap(*at, now);
    homePressedAt_ = now;
    if (challenge) {
        homeChallenge_ = false;
        boardsSinceChallenge_ = 0;
        challengeGap_ = choices_.Between(options_.policy.challengeGapMin, options_.policy.challengeGapMax);
    }
}

std::optional<GameOverReason> Autoplay::ChooseLoss(int index, const GamePlay::LevelGenerator& generator, bool& couldNotLose)
{
    couldNotLose = false;
    if (options_.loseEvery <= 0) return std::nullopt;
    const std::vector<GameOverReason> allowed = LossesAllowed(generator);
    std::vector<GameOverReason> fresh;
    for (GameOverReason reason : allowed)
        if (!lostBy_.count(reason)) fresh.push_back(reason);
    const bool due = index % options_.loseEvery == 0;
    // Every K-th board, and besides the first board that allows a loss not yet seen, so that a
    // soak run goes down every loss path, the rare timed boss included.
    if (!due && fresh.empty()) return std::nullopt;
    if (allowed.empty()) {
        couldNotLose = due;
        return std::nullopt;
    }
    if (!fresh.empty()) return fresh.back();
    return allowed[static_cast<std::size_t>(choices_.Between(0, static_cast<int>(allowed.size()) - 1))];
}

void Autoplay::OpenBoard(GamePlay::LevelGenerator& generator, bool resumed)
{
    const Manager::GameManager& game = Game();
    BoardResult board;
    board.index = static_cast<int>(record_.boards().size()) + 1;
    board.mode = game.challengeType;
    switch (board.mode) {
    case CurrentChallengeType::Level: board.number = CommonGameData::LevelNumber() + 1; break;
    case CurrentChallengeType::BossChallenge: board.number = game.currentBossChallengeNumber; break;
    case CurrentChallengeType::UnblockChallenge: board.number = game.currentChallengeNumber; break;
    }
    board.giant = board.mode == CurrentChallengeType::BossChallenge && game.isGiantBossChallenge;
    board.resumed = resumed;
    if (!resumed) {
        bool couldNotLose = false;
        board.aim = ChooseLoss(board.index, generator, couldNotLose);
        board.couldNotLose = couldNotLose;
        board_ = std::make_unique<BoardPlayer>(generator, board.aim, choices_);
        board.way = board_->way();
        resets_ = 0;
        replansBefore_ = 0;
    }
    open_ = board;
}

void Autoplay::HandleBoard(const GameView& view, double now)
{
    GamePlay::LevelGenerator& generator = *view.board;
    if (!board_ || !board_->IsFor(generator)) {
        if (open_ && resetPressed_) {
            // The bot's own reset: the same board from its start, with the same aim.
            replansBefore_ += board_ ? board_->remade() : 0;
            board_ = std::make_unique<BoardPlayer>(generator, board_ ? board_->losing() : std::nullopt, choices_);
        } else {
            OpenBoard(generator, false);
        }
        resetPressed_ = false;
    } else if (!open_) {
        // The same board back after its lost end, with more moves or time.
        OpenBoard(generator, true);
        board_->Resume(now);
    }
    const BoardPlayer::Step step = board_->Look(now);
    if (!board_->problem().empty()) {
        Stop(std::string("cannot play ") + ModeName(open_->mode) + " " + std::to_string(open_->number) + " (" +
             generator.selectedFile + "): " + board_->problem());
        return;
    }
    switch (step.want) {
    case BoardPlayer::Want::Wait: return;
    case BoardPlayer::Want::Swipe:
        hand_.Swipe(step.from, step.to, now);
        if (open_->mode == CurrentChallengeType::BossChallenge) Snap("boss-challenge");
        else if (open_->mode == CurrentChallengeType::UnblockChallenge) Snap("unblock-challenge");
        else Snap("level");
        return;
    case BoardPlayer::Want::Reset:
        if (++resets_ > kResetsPerBoard) {
            Stop(std::string("cannot play ") + ModeName(open_->mode) + " " + std::to_string(open_->number) + " (" +
                 generator.selectedFile + "): it does not come out as planned, even from its start");
            return;
        }
        if (view.levelScreen)
            if (auto at = PressableButton(*view.levelScreen, "Reset")) {
                hand_.Tap(*at, now);
                resetPressed_ = true;
            }
        return;
    }
}

void Autoplay::EndBoard(Popup popup)
{
    if (!open_) return;  // a board the bot did not see begin
    BoardResult board = *open_;
    open_.reset();
    board.won = popup != Popup::GameOver;
    if (!board.won) {
        board.reason = Game().gameOverReason;
        lostBy_.insert(board.reason);
    }
    board.resets = resets_;
    if (board_) {
        if (!board.resumed) board.aim = board_->aimedAt();
        board.replans = replansBefore_ + board_->remade();
        board.moves = board_->swipes();
        board.couldNotLose = board.couldNotLose || board_->couldNotLose();
    }
    board.coinsAfter = CommonGameData::Coin();
    record_.Add(board);
    Print(RunRecord::Line(board));
    if (board.mode != CurrentChallengeType::UnblockChallenge) ++boardsSinceChallenge_;
    if (static_cast<int>(record_.boards().size()) >= options_.boards) finished_ = true;
}

void Autoplay::Snap(const std::string& what)
{
    if (static_cast<int>(snapped_.size()) >= options_.screenshots || snapped_.count(what) ||
        !engine::ScreenCapture::HasProvider())
        return;
    snapped_.insert(what);
    char name[96];
    std::snprintf(name, sizeof name, "autoplay-%02zu-%s.png", snapped_.size(), what.c_str());
    engine::ScreenCapture::SaveToDataFolder(name);
}

RunTotals Autoplay::Totals() const
{
    RunTotals t;
    t.seconds = lastSeconds_ - firstSeconds_;
    t.seed = options_.seed;
    t.stopped = stopped_;
    t.levelNumber = CommonGameData::LevelNumber();
    t.completedLevels = CommonGameData::CurrentCompletedLevel();
    t.bossChallengeNumber = CommonGameData::BossChallengeNumber();
    t.unblockChallengeNumber = Manager::ChallengeDataManager::UnblockChallengeNumber();
    if (const Ads::AdsManager* ads = Ads::AdsManager::inst.get()) {
        t.interstitials = ads->shown.interstitials;
        t.rewardedVideos = ads->shown.rewardedVideos;
        t.rewardsPaid = ads->shown.rewardsPaid;
    }
    t.network = engine::ads::AdInspector::Counters().Summary();
    t.logErrors = logErrors_;
    t.logWarnings = logWarnings_;
    return t;
}

void Autoplay::Finish(const std::string& stoppedBecause)
{
    if (!finished_) {
        finished_ = true;
        stopped_ = stoppedBecause;
    }
    if (summarised_) return;
    summarised_ = true;
    for (const std::string& line : record_.Summary(Totals())) Print(line);
}

int Autoplay::ExitStatus() const
{
    if (stuck_) return 5;
    if (logErrors_ > 0) return 6;
    return 0;
}

}  // namespace autoplay
