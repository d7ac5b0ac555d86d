/*
 * Plays the game through taps, drags and swipes and records how the boards end. Advance sets the
 * clock, moves the hand, looks at the game and checks for a stall; then, if the hand is free, Act
 * passes the view to one handler: ad, popup, home or board. No handler waits: each keeps the time
 * something was seen or pressed and returns until enough time has passed, so `now` must not go
 * backwards. HandleBoard opens a board's record, and StartVisit closes it on the popup that ends
 * the board, which is also where the run reaches its number of boards.
 */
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
#include "screens/ThemeUnlockAfterRentController.h"
#include "themes/ThemeSelectionScreenController.h"
#include "tools/autoplay/BoardPlayer.h"
#include "tools/autoplay/ThemePopupReport.h"

namespace autoplay {

using Manager::CommonGameData;
using Manager::CurrentChallengeType;

namespace {

// A press that changed nothing is tried again after this long.
constexpr double kPressPatience = 2.5;
// After the bot's own reset a board that again cannot be planned ends the run.
constexpr int kResetsPerBoard = 2;

// GameOver ends a board too: if the player then gets more moves or time, the rest is recorded as a
// second, resumed board.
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

// The popups with a theme button that a player may press on the way to the next board.
bool OffersTheThemeScreen(Popup popup)
{
    switch (popup) {
    case Popup::LevelCompleteCarSceneRentPopUp:
    case Popup::LevelCompleteCarSceneRentTimeFinished: return true;
    default: return EndsABoard(popup);
    }
}

// The ways out of a popup the bot has no plan for: its close button before anything that leaves
// the board behind.
std::optional<FoundButton> AnyWayOut(const engine::GameObject& popup)
{
    return FirstPressable(popup, {"CloseButton", "ThemeBackButton", "NextButton", "ContinueButton", "SkipButton",
                                  "NoThanksButton", "LaterButton", "NoButton", "OkButton", "HomeButton"});
}

// The instance is not checked, so the game manager must exist before this is called.
Manager::GameManager& Game() { return *Manager::GameManager::Instance; }

}  // namespace

// The player's plan for one popup, drawn when the popup is first seen, so that later frames carry
// it out instead of rolling the chances again. The popup is held by id, which lets StartVisit find
// out that it has been destroyed.
struct Autoplay::PopupVisit {
    engine::ObjectId object;
    Popup popup = Popup::Empty;
    double seenAt = 0;
    double look = 0;  // how long the player looks before pressing
    bool watch = false, home = false, play = false;
    // Set by the first tap on the video button, whether or not a video followed; the next press
    // then goes to another button.
    bool videoAsked = false;
    const char* videoButton = "WatchVideoButton";
    bool shop = false, shopAsked = false;   // the theme button, once, before leaving
    bool buyCar = false, buyScene = false;  // the ended rents' buy buttons, once each
    int coinsAtStart = 0;
    bool reported = false;  // a theme popup's line, printed as the player leaves it

    int presses = 0;
    double pressedAt = 0;
};

Autoplay::Autoplay(AutoplayOptions options, PointerHand::Feed feed)
    : options_(std::move(options)), choices_(options_.seed), hand_(std::move(feed))
{
    // The number of boards to play before an unblock challenge is due; drawn again after each
    // press of the challenge button.
    challengeGap_ = choices_.Between(options_.policy.challengeGapMin, options_.policy.challengeGapMax);
    clockStart_ = engine::Time::Now();
    if (options_.adSettings) engine::ads::MobileAds::Configure(*options_.adSettings);
    logToken_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++logErrors_;
        if (level == engine::LogLevel::Warning) ++logWarnings_;
    });
    // The store is read again only when the coins may have changed: an SQLite read a frame
    // would be most of the bot's own cost.
    coinTokens_[0] = CommonGameData::onCoinChanged.AddListener([this] { coinsDirty_ = true; });
    coinTokens_[1] = CommonGameData::onCoinFlight.AddListener([this](int) { coinsDirty_ = true; });
}

Autoplay::~Autoplay()
{
    // The listeners capture `this`, so all three have to go before the object does.
    engine::Log::RemoveListener(logToken_);
    CommonGameData::onCoinChanged.Disconnect(coinTokens_[0]);
    CommonGameData::onCoinFlight.Disconnect(coinTokens_[1]);
}

// Cheap enough to call every frame: the store is read after a coin event has marked the figure as
// old, and the kept value is returned otherwise.
int Autoplay::Coins()
{
    if (coinsDirty_) {
        coins_ = CommonGameData::Coin();
        coinsDirty_ = false;
    }
    return coins_;
}

void Autoplay::Print(const std::string& line) const
{
    if (options_.print) {
        options_.print(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so that a run whose output goes to a pipe can be followed and keeps
    // its last lines if it dies.
    std::fflush(stdout);
}

// One step of the run; false once it is over, by reaching its boards or by getting stuck.
bool Autoplay::Advance(double now)
{
    if (finished_) return false;
    lastSeconds_ = now;
    SetClock(now);
    wallLast_ = std::chrono::steady_clock::now();
    hand_.Advance(now);
    const GameView view = LookAtGame();
    // The first view of the started game sets the zero point for times and coins. Loading is left
    // out of the totals, and the stall timer begins afresh.
    if (view.started && !started_) {
        started_ = true;
        firstSeconds_ = now;
        wallStart_ = wallLast_;
        changedAt_ = now;
        coinsDirty_ = true;
        record_.Begin(Coins());
        if (options_.shop) ledger_.Begin();
    }
    if (started_) record_.Coins(Coins());
    if (started_ && options_.shop) ledger_.Look(view.popup);
    if (!Watch(view, now)) return false;
    // No new decision while a gesture is under way, or a second press would cut into the first.
    if (!hand_.busy()) Act(view, now);
    return !finished_;
}

// Returns true while the run may go on. With stallSeconds at 60, a view that last changed at 100 s
// ends the run at 160 s.
bool Autoplay::Watch(const GameView& view, double now)
{
    std::string signature = view.Signature();
    // The swipe count is part of the signature, so a swipe that leaves the rest of the view the
    // same still counts as progress.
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

// Ends the run as stuck. Finish leaves the reason alone because finished_ is already set.
void Autoplay::Stop(const std::string& why)
{
    engine::Log::Error("Autoplay: " + why);
    stuck_ = true;
    finished_ = true;
    stopped_ = why;
}

// The order is what lies on top: an ad hides everything, a cover hides the popup, and a popup
// hides the home screen or the board. quietSince_ keeps the last moment an ad or a cover was
// there, and the popup and home handlers start the player's look from it.
void Autoplay::Act(const GameView& view, double now)
{
    if (shop_ && !shop_->open()) EndShopVisit();
    if (view.ad) {
        quietSince_ = now;
        HandleAd(*view.ad, now);
        return;
    }
    // No ad is showing, so the next one gets a pause of its own.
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
    // Home has been left: the next arrival draws new choices. An ordinary popup over the home
    // screen returns earlier and so keeps the old ones.
    homeSince_ = -1;
    if (view.playing) HandleBoard(view, now);
}

void Autoplay::HandleAd(const engine::ads::FullScreenAdState& ad, double now)
{
    namespace ads = engine::ads;
    // A video is watched to its end; an interstitial is closed as soon as it offers its close.
    if (ad.confirmingClose) {
        // The question whether to close is answered with resume, so that the video runs on to its
        // reward.
        if (auto at = ads::AdInspector::ButtonCentre(ads::kResumeButtonName)) hand_.Tap(*at, now);
        return;
    }
    const bool done = ad.format == ads::AdFormat::Rewarded ? ad.rewardEarned : ad.closeButtonShown;
    if (!done) return;
    // The first frame on which the ad may be closed sets a short pause before the tap.
    if (adReadyAt_ < 0) {
        adReadyAt_ = now + choices_.Seconds(0.3, 1.0);
        Snap(ad.format == ads::AdFormat::Rewarded ? "rewarded-video" : "interstitial");
    }
    if (now < adReadyAt_) return;
    if (auto at = ads::AdInspector::ButtonCentre(ads::kCloseButtonName)) {
        hand_.Tap(*at, now);
        // Pushing the ready time forward doubles as the retry timer: a tap at 20.0 s that did not
        // close the ad is repeated at 22.5 s.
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
        // The order matters: RichEnoughToShop is asked only when the plain chance said no, so an
        // ordinary trip home does not mark itself as a shopping trip.
        return choices_.Chance(p.goHome) || RichEnoughToShop();
    case CurrentChallengeType::BossChallenge: return choices_.Chance(p.goHome) || RichEnoughToShop();
    }
    return false;
}

// Besides answering, this leaves homeToShop_ set, which tells HandleHome to open the theme screen.
// The flag stays up until HandleHome has used it, and until then the answer is yes without a new
// roll.
bool Autoplay::RichEnoughToShop()
{
    if (options_.shop && ShopPlayer::CanAffordATheme() && choices_.Chance(options_.policy.homeToSpend)) homeToShop_ = true;
    return homeToShop_;
}

// Makes the visit for a popup not seen before, or takes up a parked one. Taking up returns early,
// so the choices made before still hold and the board is not ended a second time.
void Autoplay::StartVisit(const GameView& view, double now)
{
    const engine::GameObject& popup = *view.popupObject;
    // The popup left for another one on top of it, or for the theme screen, is taken up again.
    std::erase_if(parked_, [](const auto& v) { return !engine::ObjectRegistry::Resolve(v->object); });
    if (visit_ && engine::ObjectRegistry::Resolve(visit_->object)) parked_.push_back(std::move(visit_));
    for (auto it = parked_.begin(); it != parked_.end(); ++it)
        if ((*it)->object == popup.Object::id()) {
            visit_ = std::move(*it);
            parked_.erase(it);
            // The look starts again, as the player has only now come back to this popup.
            visit_->seenAt = now;
            return;
        }

    // A new popup: decide what the player will do there, and count the board it ends.
    visit_ = std::make_unique<PopupVisit>();
    PopupVisit& v = *visit_;
    v.object = popup.Object::id();
    v.popup = view.popup;
    v.seenAt = now;
    v.look = choices_.Seconds(0.6, 1.4);
    // Read straight from the store; ThemePopupLine gets it later as the figure from before the
    // visit.
    v.coinsAtStart = CommonGameData::Coin();
    const AutoplayPolicy& p = options_.policy;
    const bool shop = options_.shop;
    switch (view.popup) {
    case Popup::LevelCompleteCoinReward:
    case Popup::BossChallengeComplete:
        v.watch = choices_.Chance(view.popup == Popup::BossChallengeComplete ? p.watchBossVideo : p.watchLevelVideo);
        // Long enough for the multiplier's arrow to have started swinging.
        if (v.watch) v.look = choices_.Seconds(1.2, 2.6);
        v.home = GoHomeAfterWin();
        break;
    case Popup::LevelCompleteThemeReward:
        v.watch = shop && choices_.Chance(p.watchThemeReward);
        v.videoButton = "UnlockThemeButton";
        v.home = GoHomeAfterWin();
        break;
    case Popup::LevelCompleteThemeNotAvailable:
        v.watch = shop && choices_.Chance(p.watchCoinsInstead);
        v.home = GoHomeAfterWin();
        break;
    case Popup::LevelCompleteCarSceneRentPopUp:
        v.watch = shop && choices_.Chance(p.rentTheme);
        v.videoButton = "RentButton";
        break;
    case Popup::LevelCompleteCarSceneRentTimeFinished:
        v.buyCar = shop && choices_.Chance(p.buyAfterRent);
        v.buyScene = shop && choices_.Chance(p.buyAfterRent);
        break;
    case Popup::GameOver:
        v.watch = choices_.Chance(p.watchGameOverVideo);
        // A resumed attempt out of moves again would get the same few moves again and again, never
        // enough for a hard board: a fresh start plays its whole plan.
        if (open_ && open_->resumed && Game().gameOverReason == GameOverReason::OutOfMoves) v.watch = false;
        // Half as likely as after a win: a goHome of 0.2 gives 0.1 here.
        v.home = choices_.Chance(p.goHome / 2);
        break;
    case Popup::BossChallengeStart: v.play = choices_.Chance(p.playBoss); break;
    default: break;
    }
    // Now and then the theme screen on the way, unless it is open beneath already.
    if (shop && OffersTheThemeScreen(view.popup) && !shopSinceBoard_ && !ThemeSelection::ThemeSelectionScreenController::Exists())
        v.shop = choices_.Chance(p.shopFromPopup);
    // Comes last because EndBoard clears open_, which the GameOver case above still reads. For the
    // same reason GoHomeAfterWin sees the count since the last challenge without this board.
    if (EndsABoard(view.popup)) EndBoard(view.popup);
}

// The next theme button worth pressing, if there is one. The wish is struck off as the button is
// handed out, so the caller must go on to tap it.
std::optional<FoundButton> Autoplay::ShopButton(const engine::GameObject& popup, PopupVisit& v)
{
    // An ended rent's theme, bought back when the coins are there.
    for (auto [item, wanted] : {std::pair{"CarItem", &v.buyCar}, std::pair{"SceneItem", &v.buyScene}}) {
        if (!*wanted) continue;
        const std::string name = std::string(item) + "/BuyButton";
        const auto at = PressableButton(popup, name);
        const Screens::ThemeUnlockAfterRentController* offer = nullptr;
        for (const auto* o : popup.GetComponentsInChildren<Screens::ThemeUnlockAfterRentController>())
            if (o->gameObject().name() == item) offer = o;
        // Too few coins or no button leaves the wish standing: a theme at 500 is passed over with
        // 400 coins, and taken on a later call if a video has brought in the rest.
        if (!at || !offer || offer->_shopItemData.coinPrice > CommonGameData::Coin()) continue;
        *wanted = false;
        return FoundButton{name, *at};
    }
    if (v.shop && !v.shopAsked)
        if (auto at = PressableButton(popup, "ThemeButton")) {
            v.shopAsked = true;
            return FoundButton{"ThemeButton", *at};
        }
    return std::nullopt;
}

// Called every frame while a popup is on top; it taps at most one button per call and leaves the
// next to a later frame.
void Autoplay::HandlePopup(const GameView& view, double now)
{
    const engine::GameObject& popup = *view.popupObject;
    if (options_.shop && view.popup == Popup::ThemeSelection) {
        HandleThemeScreen(view, now);
        return;
    }
    if (!visit_ || !(visit_->object == popup.Object::id())) {
        StartVisit(view, now);
        // StartVisit may have closed the last board of the run; then nothing more is pressed.
        if (finished_) return;
    }
    PopupVisit& v = *visit_;
    // Counted from the later of the two times: a popup seen at 10 s, an ad over it until 40 s and
    // a look of 1.2 s give a press at about 41.2 s.
    if (now - std::max(v.seenAt, quietSince_) < v.look) return;
    if (v.presses > 0 && now - v.pressedAt < kPressPatience) return;

    std::optional<FoundButton> button;
    // Empty when the video is not wanted, has been asked for or cannot be pressed, and the choice
    // then falls to the next button in the same frame.
    const auto video = [&]() -> std::optional<FoundButton> {
        if (!v.watch || v.videoAsked) return std::nullopt;
        if (auto at = PressableButton(popup, v.videoButton)) return FoundButton{v.videoButton, *at};
        return std::nullopt;
    };
    // The video first, then the shop's business, then the way on.
    switch (v.popup) {
    case Popup::LevelCompleteCoinReward:
    case Popup::BossChallengeComplete:
    case Popup::LevelCompleteThemeReward:
    case Popup::LevelCompleteThemeNotAvailable:
        button = video();
        if (!button) button = ShopButton(popup, v);
        if (!button) button = FirstPressable(popup, {v.home ? "HomeButton" : "NextButton"});
        break;
    case Popup::LevelCompleteCarSceneRentPopUp:
    case Popup::LevelCompleteCarSceneRentTimeFinished:
        button = video();
        if (!button) button = ShopButton(popup, v);
        if (!button) button = FirstPressable(popup, {"NextButton"});
        break;
    case Popup::GameOver:
        button = video();
        if (!button) button = ShopButton(popup, v);
        if (!button) button = FirstPressable(popup, {v.home ? "HomeButton" : "RetryButton"});
        break;
    case Popup::BossChallengeStart: button = FirstPressable(popup, {v.play ? "PlayButton" : "SkipButton"}); break;
    default: button = AnyWayOut(popup); break;
    }
    // Nothing can be pressed yet, perhaps because the popup is still moving; the next frame tries
    // again, and Watch ends the run if this lasts.
    if (!button) return;
    // Taken before the tap, while the popup is still in view.
    Snap(Manager::ToString(v.popup));
    // The player leaves, or goes to the theme screen: what came of a theme popup is settled.
    if (!v.reported && (button->name == "NextButton" || button->name == "HomeButton" || button->name == "ThemeButton")) {
        v.reported = true;
        if (auto line = ThemePopupLine(v.popup, popup, v.coinsAtStart)) Print(*line);
    }
    hand_.Tap(button->at, now);
    ++v.presses;
    v.pressedAt = now;
    if (button->name == v.videoButton) v.videoAsked = true;
    // Tells HandleThemeScreen and the visit's printed line that the player came from a popup.
    if (button->name == "ThemeButton") shopFromHome_ = false;
}

void Autoplay::HandleThemeScreen(const GameView& view, double now)
{
    engine::GameObject& screen = *view.popupObject;
    // What is beneath is looked at afresh once the screen has gone; from home, home itself.
    if (visit_) visit_->seenAt = now;
    homeSince_ = -1;
    // A different screen object means a new visit with a new plan. The last argument of Plan is
    // true for the first visit of the run alone.
    if (!shop_ || !shop_->IsFor(screen)) {
        shop_ = std::make_unique<ShopPlayer>(screen, ShopPlayer::Plan(options_.policy.shopWishes, choices_, !lookedAround_),
                                             choices_);
        lookedAround_ = true;
        // Holds back further visits, from home or from a popup, until OpenBoard clears it.
        shopSinceBoard_ = true;
        ShopCounts& counts = ledger_.counts();
        ++counts.screenVisits;
        if (shopFromHome_) ++counts.screenFromHome;
        // Taken after the visit itself has been counted, so that EndShopVisit compares only what
        // was done during it.
        shopBefore_ = counts;
    }
    const ShopPlayer::Step step = shop_->Look(now, quietSince_);
    if (!step.shows.empty()) Snap(step.shows.front(), step.shows);
    switch (step.want) {
    case ShopPlayer::Want::Wait: return;
    case ShopPlayer::Want::Tap: hand_.Tap(step.from, now); return;
    case ShopPlayer::Want::Drag: hand_.Drag(step.from, step.to, now); return;
    }
}

// The choices are drawn once on arrival, then pressed in order: theme screen, due challenge, PLAY.
void Autoplay::HandleHome(const GameView& view, double now)
{
    if (homeSince_ < 0) {
        homeSince_ = now;
        homeLook_ = choices_.Seconds(0.6, 1.5);
        homePressedAt_ = -1;
        // An unblock challenge is due: the challenge button, else PLAY.
        homeChallenge_ = boardsSinceChallenge_ >= challengeGap_;
        // A player with coins to spend looks in the shop more often.
        const AutoplayPolicy& p = options_.policy;
        homeShop_ = options_.shop && !shopSinceBoard_ &&
                    (homeToShop_ || choices_.Chance(ShopPlayer::CanAffordATheme() ? p.shopFromHomeWhenRich : p.shopFromHome));
        homeToShop_ = false;
    }
    if (now - std::max(homeSince_, quietSince_) < homeLook_) return;
    if (homePressedAt_ >= 0 && now - homePressedAt_ < kPressPatience) return;
    // PLAY opens the in-level screen over the board behind the home screen: it must be built.
    if (!view.board) return;
    std::optional<engine::Vec2> at;
    if (homeShop_) {
        // With the shop chosen there is no falling back to PLAY: the bot waits until the theme
        // button can be pressed.
        if (!(at = PressableButton(*view.home, "ThemeButton"))) return;
        Snap("home");
        hand_.Tap(*at, now);
        homePressedAt_ = now;
        // Cleared with the tap, so if the screen does not open, the press after the wait goes to
        // the challenge or PLAY.
        homeShop_ = false;
        shopFromHome_ = true;
        return;
    }
    if (homeChallenge_) at = PressableButton(*view.home, "ChallengeButton");
    // Noted before PLAY can fill `at`, since only a press of the challenge button may reset the
    // count below.
    const bool challenge = at.has_value();
    if (!at) at = PressableButton(*view.home, "PlayButton");
    if (!at) return;
    Snap("home");
    hand_.Tap(*at, now);
    homePressedAt_ = now;
    if (challenge) {
        // Settled at the press, before the challenge board has been seen.
        homeChallenge_ = false;
        boardsSinceChallenge_ = 0;
        challengeGap_ = choices_.Between(options_.policy.challengeGapMin, options_.policy.challengeGapMax);
    }
}

// The loss to aim for, or none to play for the win. `couldNotLose` tells a board that was due to
// be lost but allows no loss from one meant to be won.
std::optional<GameOverReason> Autoplay::ChooseLoss(int index, const GamePlay::LevelGenerator& generator, bool& couldNotLose)
{
    couldNotLose = false;
    if (options_.loseEvery <= 0) return std::nullopt;
    const std::vector<GameOverReason> allowed = LossesAllowed(generator);
    std::vector<GameOverReason> fresh;
    for (GameOverReason reason : allowed)
        if (!lostBy_.count(reason)) fresh.push_back(reason);
    // With loseEvery at 4, boards 4, 8 and 12 are due.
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

// Starts a record for the board now in play. A resumed one gets its own record and number but
// keeps the BoardPlayer and its counters, so the play goes on from where it stood.
void Autoplay::OpenBoard(GamePlay::LevelGenerator& generator, bool resumed)
{
    const Manager::GameManager& game = Game();
    BoardResult board;
    // Counts closed boards, resumed attempts included: after 7 records this one is number 8.
    board.index = static_cast<int>(record_.boards().size()) + 1;
    board.mode = game.challengeType;
    switch (board.mode) {
    // The stored number is one behind the one reported: 4 is recorded as level 5.
    case CurrentChallengeType::Level: board.number = CommonGameData::LevelNumber() + 1; break;
    case CurrentChallengeType::BossChallenge: board.number = game.currentBossChallengeNumber; break;
    case CurrentChallengeType::UnblockChallenge: board.number = game.currentChallengeNumber; break;
    }
    board.giant = board.mode == CurrentChallengeType::BossChallenge && game.isGiantBossChallenge;
    board.resumed = resumed;
    shopSinceBoard_ = false;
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

// First settles which board this is: a generator the player does not know is the bot's own reset
// or a new board, and a known one without an open record has come back after a loss. Then the
// BoardPlayer says what to do.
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
        // Two resets are allowed; the third request for one ends the run.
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

// Closes the open record, fills in what is known only at the end, and decides whether the run is
// complete.
void Autoplay::EndBoard(Popup popup)
{
    if (!open_) return;  // a board the bot did not see begin
    BoardResult board = *open_;
    open_.reset();
    board.won = popup != Popup::GameOver;
    if (!board.won) {
        board.reason = Game().gameOverReason;
        // Remembered so that ChooseLoss can look for a way of losing that the run has not had yet.
        lostBy_.insert(board.reason);
    }
    board.resets = resets_;
    if (board_) {
        if (!board.resumed) board.aim = board_->aimedAt();
        // Adds up over the bot's resets: 2 replans before a reset and 1 after it make 3.
        board.replans = replansBefore_ + board_->remade();
        board.moves = board_->swipes();
        board.couldNotLose = board.couldNotLose || board_->couldNotLose();
    }
    board.coinsAfter = CommonGameData::Coin();
    // With dayEvery at 3, a day goes by after boards 3, 6 and 9; SetClock moves the clock on the
    // next Advance.
    if (options_.dayEvery > 0 && board.index % options_.dayEvery == 0) {
        ++days_;
        board.dayPassed = true;
    }
    record_.Add(board);
    Print(RunRecord::Line(board));
    // Unblock boards are left out, so a chain of them does not bring the next challenge nearer.
    if (board.mode != CurrentChallengeType::UnblockChallenge) ++boardsSinceChallenge_;
    if (static_cast<int>(record_.boards().size()) >= options_.boards) finished_ = true;
}

// Saves a picture if it would show something not yet pictured, up to the limit in the options.
// `what` and `alsoShows` share one set of names, so a thing seen in passing is not taken again by
// itself.
void Autoplay::Snap(const std::string& what, const std::vector<std::string>& alsoShows)
{
    if (shots_ >= options_.screenshots || !engine::ScreenCapture::HasProvider()) return;
    std::vector<std::string> fresh;
    if (!snapped_.count(what)) fresh.push_back(what);
    for (const std::string& shown : alsoShows)
        if (!snapped_.count(shown) && std::find(fresh.begin(), fresh.end(), shown) == fresh.end()) fresh.push_back(shown);
    if (fresh.empty()) return;
    std::string name = what;
    // The name starts with `what` even if that was pictured before: "a" showing a new "b" as the
    // third picture gives autoplay-03-a+b.png.
    for (const std::string& shown : fresh)
        if (shown != what) name += "+" + shown;
    snapped_.insert(fresh.begin(), fresh.end());
    char file[160];
    std::snprintf(file, sizeof file, "autoplay-%02d-%s.png", ++shots_, name.c_str());
    engine::ScreenCapture::SaveToDataFolder(file);
}

// Needs shop_ to be set. Prints what the visit came to, measured against the counts kept at its
// start, and drops the player so that the next screen gets a new one.
void Autoplay::EndShopVisit()
{
    std::string line = RunRecord::ShopVisitLine(shop_->goals(), shopFromHome_, shopBefore_, ledger_.counts());
    // A card that would not come into view, or a tab that was not there.
    if (shop_->givenUp() > 0) line += "; gave up on " + std::to_string(shop_->givenUp());
    Print(line);
    shop_.reset();
}

// Gives the engine a wall clock that follows game time and jumps by whole days: 90 s played and 2
// days passed give the start plus 48 h 1 min 30 s. With dayEvery at 0 the engine's clock is left
// alone.
void Autoplay::SetClock(double now)
{
    if (options_.dayEvery <= 0) return;
    if (!clockFrom_) clockFrom_ = now;
    const auto played =
        std::chrono::duration_cast<engine::Time::WallClock::duration>(std::chrono::duration<double>(now - *clockFrom_));
    engine::Time::SetNow(clockStart_ + played + std::chrono::hours(24) * days_);
}

// Gathers the figures for the summary: game time and real time are both measured from the first
// started view, and progress is read from the store as it stands now.
RunTotals Autoplay::Totals() const
{
    RunTotals t;
    t.seconds = lastSeconds_ - firstSeconds_;
    t.wallSeconds = std::chrono::duration<double>(wallLast_ - wallStart_).count();
    t.seed = options_.seed;
    t.stopped = stopped_;
    t.levelNumber = CommonGameData::LevelNumber();
    t.completedLevels = CommonGameData::CurrentCompletedLevel();
    t.bossChallengeNumber = CommonGameData::BossChallengeNumber();
    t.unblockChallengeNumber = Manager::ChallengeDataManager::UnblockChallengeNumber();
    // Without an ads manager the ad figures keep their defaults.
    if (const Ads::AdsManager* ads = Ads::AdsManager::inst.get()) {
        t.interstitials = ads->shown.interstitials;
        t.rewardedVideos = ads->shown.rewardedVideos;
        t.rewardsPaid = ads->shown.rewardsPaid;
    }
    t.network = engine::ads::AdInspector::Counters().Summary();
    t.logErrors = logErrors_;
    t.logWarnings = logWarnings_;
    if (options_.shop) t.shop = ledger_.counts();
    t.days = days_;
    return t;
}

// Prints the summary once, however often it is called. `stoppedBecause` counts only if the run had
// not already ended by itself.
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
    // Tested first because Stop logs an error of its own, which would otherwise turn a stuck run's
    // 5 into a 6.
    if (stuck_) return 5;
    if (logErrors_ > 0) return 6;
    return 0;
}

}  // namespace autoplay
