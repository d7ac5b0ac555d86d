/*
 * Keeps the results and coin changes of a run and turns them into report text. Begin sets the
 * starting balance, Coins follows it from then on, and Add stores each board; Summary then counts
 * over the stored boards and adds the totals handed in by the caller. Line and ShopVisitLine use
 * only their arguments. Summary also reads the coin store once more and logs an error when it
 * disagrees with the tracked changes.
 */
#include "tools/autoplay/RunRecord.h"

#include <cstdio>

#include "flow/CommonGameData.h"
#include "platform/core/Log.h"
#include "tools/autoplay/Losing.h"

namespace autoplay {

namespace {

// Fixes the order of modes in ByMode's text; a board of a mode not listed here would be counted in
// no group.
constexpr CurrentChallengeType kModes[] = {CurrentChallengeType::Level, CurrentChallengeType::BossChallenge,
                                           CurrentChallengeType::UnblockChallenge};
// Summary counts losses by walking this list, so a new reason has to be added here to appear among
// them.
constexpr GameOverReason kReasons[] = {GameOverReason::HitPerson, GameOverReason::OutOfMoves, GameOverReason::OutOfTime};

std::string Plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "LevelComplete 20, GameOver 9", or "none".
std::string ByKind(const KindCounts& counts, int& total)
{
    std::string text;
    total = 0;
    for (const auto& [kind, count] : counts) {
        if (!text.empty()) text += ", ";
        text += kind + " " + std::to_string(count);
        total += count;
    }
    return text.empty() ? "none" : text;
}

// "12 levels, 3 boss challenges", or "none".
template <class Keep>
std::string ByMode(const std::vector<BoardResult>& boards, Keep keep)
{
    std::string text;
    for (CurrentChallengeType mode : kModes) {
        int count = 0;
        for (const BoardResult& b : boards) count += keep(b) && b.mode == mode ? 1 : 0;
        if (count == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + " " + ModeName(mode, count != 1);
    }
    return text.empty() ? "none" : text;
}

const char* CategoryName(ItemType type, bool plural)
{
    switch (type) {
    case ItemType::Car: return plural ? "cars" : "car";
    case ItemType::Environment: return plural ? "environments" : "environment";
    case ItemType::Road: return plural ? "roads" : "road";
    case ItemType::Trail: return plural ? "trails" : "trail";
    case ItemType::Charecter: return plural ? "pedestrians" : "pedestrian";
    }
    return "themes";
}

// "3: 2 cars, 1 road", or "0".
std::string ByCategory(const CategoryCounts& counts)
{
    std::string text = std::to_string(ShopCounts::Total(counts));
    // The first category follows the total after a colon, later ones after a comma; with no
    // category above zero the total stands alone.
    const char* separator = ": ";
    for (const auto& [type, count] : counts) {
        if (count == 0) continue;
        text += separator + std::to_string(count) + " " + CategoryName(type, count != 1);
        separator = ", ";
    }
    return text;
}

void ShopLines(const ShopCounts& shop, std::vector<std::string>& lines)
{
    // Visits from a popup are not counted by themselves but derived: 5 visits with 3 from home
    // leave 2.
    lines.push_back("  theme screen opened " + Plural(shop.screenVisits, "time", "times") + ", " +
                    std::to_string(shop.screenFromHome) + " from home and " +
                    std::to_string(shop.screenVisits - shop.screenFromHome) + " from a popup");
    std::string bought = "  themes bought " + ByCategory(shop.bought) + "; " + std::to_string(shop.themeCoins) + " coins";
    if (shop.boughtAfterRent > 0) bought += "; " + std::to_string(shop.boughtAfterRent) + " from the rent-ended popup";
    lines.push_back(bought);
    lines.push_back("  themes selected " + ByCategory(shop.selected));
    lines.push_back("  themes won by reward " + ByCategory(shop.wonByReward));
    lines.push_back("  video unlocks " + ByCategory(shop.videoUnlocks));
    lines.push_back("  rents taken " + ByCategory(shop.rentsTaken) + "; ended " + ByCategory(shop.rentsEnded));
}

}  // namespace

const char* ModeName(CurrentChallengeType mode, bool plural)
{
    switch (mode) {
    case CurrentChallengeType::Level: return plural ? "levels" : "level";
    case CurrentChallengeType::BossChallenge: return plural ? "boss challenges" : "boss challenge";
    case CurrentChallengeType::UnblockChallenge: return plural ? "unblock challenges" : "unblock challenge";
    }
    return "board";
}

// Both start equal, so the first call of Coins records only what changed since the start.
void RunRecord::Begin(int coins) { first_ = last_ = coins; }

// Compares each total with the one before: 100, then 130, then 90 adds 30 earned and 40 spent.
// Only the net change between two calls is seen, so a gain of 50 and a cost of 20 in between count
// as 30 earned.
void RunRecord::Coins(int total)
{
    if (total > last_) earned_ += total - last_;
    if (total < last_) spent_ += last_ - total;
    last_ = total;
}

void RunRecord::Add(const BoardResult& board) { boards_.push_back(board); }

// Builds the line from left to right and leaves out parts that do not apply, for example: board 4:
// level 12, lost: out of moves (on purpose), 9 moves, 120 coins after.
std::string RunRecord::Line(const BoardResult& b)
{
    std::string line = "board " + std::to_string(b.index) + ": ";
    if (b.giant) line += "timed ";
    line += std::string(ModeName(b.mode)) + " " + std::to_string(b.number);
    if (!b.way.empty()) line += " (" + b.way + ")";
    if (b.resumed) line += " (resumed)";
    if (b.won) {
        line += ", won";
    } else {
        line += std::string(", lost: ") + Describe(b.reason);
        // An aim that came true is marked as on purpose; a loss for another reason names the aim
        // instead. A won board shows no aim.
        if (b.aim) line += *b.aim == b.reason ? " (on purpose)" : " (aiming at " + std::string(Describe(*b.aim)) + ")";
    }
    if (b.couldNotLose) line += " (could not be lost)";
    if (b.replans > 0) line += " (" + Plural(b.replans, "plan", "plans") + " remade)";
    if (b.resets > 0) line += " (" + Plural(b.resets, "reset", "resets") + ")";
    line += ", " + Plural(b.moves, "move", "moves") + ", " + Plural(b.coinsAfter, "coin", "coins") + " after";
    if (b.dayPassed) line += "; a day passes";
    return line;
}

// Tells first what was planned, from the goals, then what came of it, from the difference between
// the two counts, so a goal that led to nothing still shows.
std::string RunRecord::ShopVisitLine(const std::vector<ShopPlayer::Goal>& goals, bool fromHome, const ShopCounts& before,
                                     const ShopCounts& after)
{
    using Kind = ShopPlayer::Goal::Kind;
    std::string line = std::string("theme screen, from ") + (fromHome ? "home" : "a popup") + ":";
    int looks = 0;
    for (const ShopPlayer::Goal& g : goals) looks += g.kind == Kind::Look ? 1 : 0;
    const char* separator = " ";
    if (looks > 0) {
        line += separator + (looks == 1 ? "looks at one tab" : "looks at " + std::to_string(looks) + " tabs");
        separator = ", ";
    }
    for (const ShopPlayer::Goal& g : goals) {
        const std::string theme = std::string(CategoryName(g.type, false)) + " " + std::to_string(g.number);
        switch (g.kind) {
        // Already told in the phrase above; continue goes on to the next goal.
        case Kind::Look: continue;
        case Kind::Buy: line += separator + ("buys " + theme); break;
        case Kind::Select: line += separator + ("selects " + theme); break;
        // A video goal names only the category, while a purchase or a selection gives the theme's
        // number too.
        case Kind::Video: line += separator + std::string("asks a video for a ") + CategoryName(g.type, false); break;
        }
        separator = ", ";
    }
    // Each part brings its own leading comma, and substr(2) below takes off the first: ", 1
    // bought, 1 selected" becomes "1 bought, 1 selected". A count that did not grow adds nothing.
    const auto change = [&](const CategoryCounts& was, const CategoryCounts& is, const char* what) {
        const int n = ShopCounts::Total(is) - ShopCounts::Total(was);
        return n > 0 ? std::string(", ") + std::to_string(n) + " " + what : std::string();
    };
    std::string got = change(before.bought, after.bought, "bought") + change(before.selected, after.selected, "selected") +
                      change(before.videoUnlocks, after.videoUnlocks, "won by video") +
                      change(before.rentsEnded, after.rentsEnded, "rent ended");
    line += "; " + (got.empty() ? std::string("nothing changed") : got.substr(2));
    return line;
}

std::vector<std::string> RunRecord::Summary(const RunTotals& t) const
{
    std::vector<std::string> lines;
    char head[160];
    // snprintf cuts the text at the buffer's size. The speed is game time over wall time, 600 s in
    // 30 s being 20 x, and 0 when no wall time was measured.
    std::snprintf(head, sizeof head, "autoplay: %zu boards in %.1f s of game time (%.1f s of wall time, %.0f x), seed %llu",
                  boards_.size(), t.seconds, t.wallSeconds, t.wallSeconds > 0 ? t.seconds / t.wallSeconds : 0.0, t.seed);
    lines.push_back(head);
    if (!t.stopped.empty()) lines.push_back("  stopped early: " + t.stopped);

    int won = 0;
    for (const BoardResult& b : boards_) won += b.won ? 1 : 0;
    lines.push_back("  won " + std::to_string(won) + ": " + ByMode(boards_, [](const BoardResult& b) { return b.won; }));
    std::string lost;
    int lostCount = 0;
    for (GameOverReason reason : kReasons) {
        // The same test serves the count and ByMode, so the modes in brackets belong to the very
        // boards counted before them.
        const auto keep = [reason](const BoardResult& b) { return !b.won && b.reason == reason; };
        int count = 0;
        for (const BoardResult& b : boards_) count += keep(b) ? 1 : 0;
        if (count == 0) continue;
        lostCount += count;
        if (!lost.empty()) lost += "; ";
        lost += std::string(Describe(reason)) + " " + std::to_string(count) + " (" + ByMode(boards_, keep) + ")";
    }
    lines.push_back("  lost " + std::to_string(lostCount) + (lost.empty() ? "" : ": " + lost));
    int aimed = 0, hit = 0, couldNot = 0;
    for (const BoardResult& b : boards_) {
        aimed += b.aim ? 1 : 0;
        // Counts only boards lost for the very reason aimed at; an aimed board that was won, or
        // lost otherwise, raises aimed alone.
        hit += b.aim && !b.won && b.reason == *b.aim ? 1 : 0;
        couldNot += b.couldNotLose ? 1 : 0;
    }
    lines.push_back("  lost on purpose " + std::to_string(hit) + " of " + std::to_string(aimed) + " aimed; " +
                    Plural(couldNot, "board", "boards") + " could not be lost");

    int replans = 0, replanned = 0, resets = 0;
    for (const BoardResult& b : boards_) {
        replans += b.replans;
        // Counts boards, while replans counts plans: two boards with 3 and 1 remade plans give 4
        // times on 2 boards.
        replanned += b.replans > 0 ? 1 : 0;
        resets += b.resets;
    }
    lines.push_back("  plans remade " + Plural(replans, "time", "times") + " on " + Plural(replanned, "board", "boards") + ", " +
                    Plural(resets, "board reset", "board resets"));

    // Zero stands for no regular level won and is printed as none; boss and unblock challenges are
    // left out.
    int highest = 0;
    for (const BoardResult& b : boards_)
        if (b.mode == CurrentChallengeType::Level && b.won && b.number > highest) highest = b.number;
    lines.push_back("  highest regular level won: " + (highest > 0 ? std::to_string(highest) : std::string("none")));
    std::string spent = std::to_string(spent_) + " spent";
    if (t.shop) {
        const int themes = ShopCounts::Total(t.shop->bought);
        spent += " (" + std::to_string(t.shop->themeCoins) + " on " + Plural(themes, "theme", "themes") + ")";
    }
    lines.push_back("  coins: " + std::to_string(first_) + " at the start, " + std::to_string(earned_) + " earned, " + spent +
                    ", " + std::to_string(last_) + " at the end");
    // The store read again: every coin that came and went must add up to what it keeps.
    const int stored = Manager::CommonGameData::Coin(), counted = first_ + earned_ - spent_;
    // Each Coins call shifts this sum and last_ by the same amount, so a difference points to a
    // change in the store that Coins was not told of.
    if (stored != counted) {
        const std::string fault = "coins do not add up: the store holds " + std::to_string(stored) +
                                  ", start + earned - spent is " + std::to_string(counted);
        engine::Log::Error("autoplay: " + fault);
        lines.push_back("  " + fault);
    }
    if (t.shop) ShopLines(*t.shop, lines);
    if (t.days > 0) lines.push_back("  the wall clock moved on " + Plural(t.days, "day", "days"));
    lines.push_back("  counters: level number " + std::to_string(t.levelNumber) + ", completed " +
                    std::to_string(t.completedLevels) + ", boss challenge " + std::to_string(t.bossChallengeNumber) +
                    ", unblock challenge " + std::to_string(t.unblockChallengeNumber));
    int total = 0;
    // ByKind sets total while it builds the text, so it has to run before the line that prints
    // total; within one expression the order would not be certain. It starts again from 0 each
    // time, which lets the three counts share the variable.
    const std::string interstitials = ByKind(t.interstitials, total);
    lines.push_back("  interstitials shown " + std::to_string(total) + ": " + interstitials);
    const std::string videos = ByKind(t.rewardedVideos, total);
    lines.push_back("  rewarded videos shown " + std::to_string(total) + ": " + videos);
    const std::string rewards = ByKind(t.rewardsPaid, total);
    lines.push_back("  rewards paid " + std::to_string(total) + ": " + rewards);
    if (!t.network.empty()) lines.push_back("  " + t.network);
    lines.push_back("  log: " + Plural(t.logErrors, "error", "errors") + ", " + Plural(t.logWarnings, "warning", "warnings"));
    return lines;
}

}  // namespace autoplay
