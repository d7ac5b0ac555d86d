#include "tools/levels/CurveTargets.h"

#include <algorithm>
#include <climits>
#include <iomanip>
#include <set>
#include <sstream>

#include "tools/levels/LevelShapes.h"

namespace levels {
namespace {

std::string Fixed(double value, int digits = 2)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

std::string Share(int part, int whole) { return std::to_string(part) + " of " + std::to_string(whole); }

std::string Range(const Stretch& stretch, bool toEnd)
{
    return std::to_string(stretch.first) + "-" + (toEnd ? std::string("end") : std::to_string(stretch.last));
}

// The measures of a mode whose play order lies in [first, last]. An unsolved board counts as one
// without shuffles or traps.
std::vector<const LevelMeasures*> Within(const std::vector<LevelMeasures>& measures, Mode mode, int first, int last)
{
    std::vector<const LevelMeasures*> within;
    for (const auto& m : measures)
        if (m.mode == mode && m.order >= first && m.order <= last) within.push_back(&m);
    return within;
}

double MeanShuffles(const std::vector<const LevelMeasures*>& boards)
{
    double sum = 0;
    for (const auto* m : boards) sum += m->solved ? m->shuffles : 0;
    return boards.empty() ? 0 : sum / static_cast<double>(boards.size());
}

void Traps(std::vector<Target>& out, const std::vector<const LevelMeasures*>& boards, const std::string& what)
{
    int with = 0;
    for (const auto* m : boards) with += m->traps > 0 ? 1 : 0;
    out.push_back({what + ": boards with a first swipe that raises the fewest moves left", "at least half",
                   Share(with, static_cast<int>(boards.size())), !boards.empty() && 2 * with >= static_cast<int>(boards.size())});
}

void Variety(std::vector<Target>& out, const std::vector<const LevelMeasures*>& boards, const std::string& what)
{
    std::set<std::pair<int, int>> sizes;
    std::set<std::string> walls;
    int walkways = 0;
    for (const auto* m : boards) {
        sizes.insert({m->width, m->height});
        walls.insert(m->wallPrint);
        walkways += m->walkways > 0 ? 1 : 0;
    }
    const int count = static_cast<int>(boards.size());
    out.push_back({what + ": lot shapes", "at least 3", std::to_string(sizes.size()), sizes.size() >= 3});
    out.push_back({what + ": wall layouts of their own, up to mirroring", "at least 9 in 10 boards",
                   Share(static_cast<int>(walls.size()), count), 10 * static_cast<int>(walls.size()) >= 9 * count});
    out.push_back({what + ": boards with pedestrian paths", "at least 1 in 10", Share(walkways, count), 10 * walkways >= count});
}

}  // namespace

std::vector<Target> CurveTargets(const std::vector<LevelMeasures>& measures)
{
    std::vector<Target> out;
    const auto quiet = Within(measures, Mode::Level, 1, kQuietLevels);
    int most = 0;
    for (const auto* m : quiet) most = std::max(most, m->solved ? m->shuffles : INT_MAX);
    out.push_back({"levels 1-" + std::to_string(kQuietLevels) + ": shuffles, teaching the rules", "0 each",
                   "at most " + std::to_string(most), !quiet.empty() && most == 0});

    std::vector<double> regularMeans;
    for (const Stretch& stretch : kStretches) {
        const auto boards = Within(measures, Mode::Level, stretch.first, stretch.last);
        regularMeans.push_back(MeanShuffles(boards));
        out.push_back({"levels " + Range(stretch, false) + ": mean shuffles", "at least " + Fixed(stretch.shuffles, 1),
                       Fixed(regularMeans.back()), !boards.empty() && regularMeans.back() >= stretch.shuffles});
    }

    int spikes = 0, least = INT_MAX;
    for (const auto& m : measures)
        if (m.mode == Mode::Level && IsSpikeLevel(m.number)) {
            ++spikes;
            least = std::min(least, m.solved ? m.shuffles : -1);
        }
    out.push_back({"every 25th level from 50 on: shuffles", "at least " + std::to_string(kSpikeShuffles) + " each",
                   spikes == 0 ? "none" : "at least " + std::to_string(least) + " in " + std::to_string(spikes),
                   spikes > 0 && least >= kSpikeShuffles});

    for (std::size_t i = 0; i < std::size(kStretches); ++i) {
        const Stretch& stretch = kStretches[i];
        const bool last = i + 1 == std::size(kStretches);
        const auto bosses = Within(measures, Mode::BossChallenge, stretch.first, last ? INT_MAX : stretch.last);
        const double mean = MeanShuffles(bosses);
        out.push_back({"boss challenges " + Range(stretch, last) + " in play order: mean shuffles",
                       "at least the levels' " + Fixed(regularMeans[i]), Fixed(mean),
                       !bosses.empty() && mean >= regularMeans[i]});
    }

    Traps(out, Within(measures, Mode::Level, kTrapsFrom, INT_MAX), "levels " + std::to_string(kTrapsFrom) + "-end");
    Traps(out, Within(measures, Mode::BossChallenge, kTrapsFrom / 3, INT_MAX),
          "boss challenges " + std::to_string(kTrapsFrom / 3) + "-end");

    // The limits are drawn from ChallengeTimeMultiplier, and the game adds its tenth on top.
    int tight = 0, limited = 0;
    for (const auto& m : measures)
        if (m.solved && (m.moveLimit > 0 || m.timeLimit > 0)) {
            ++limited;
            if (m.movesBase < m.fewest) ++tight;
        }
    out.push_back({"boards with a move or time limit: ChallengeTimeMultiplier at or above the fewest moves", "every one",
                   Share(limited - tight, limited), tight == 0});

    for (const Stretch& stretch : kStretches)
        Variety(out, Within(measures, Mode::Level, stretch.first, stretch.last), "levels " + Range(stretch, false));
    std::set<std::string> boards;
    int printed = 0;
    for (const auto& m : measures)
        if (!m.boardPrint.empty() && m.mode != Mode::UnblockChallenge) {
            boards.insert(m.boardPrint);
            ++printed;
        }
    out.push_back({"levels and boss challenges: boards alike up to mirroring", "none",
                   std::to_string(printed - static_cast<int>(boards.size())), printed == static_cast<int>(boards.size())});
    return out;
}

}  // namespace levels
