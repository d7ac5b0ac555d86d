/*
 * Turns the measures of the level files into a CSV table, an SVG chart and a text summary, all
 * returned as strings. The three share Chain, which picks one mode's files and puts them in play
 * order. For the chart, DifficultySvg gathers goals and stacks five calls of Panel, each drawing
 * one chain with its series. MeanOf averages a measure over a stretch of play orders, both for the
 * boss goals in the chart and for the stretch lines of the summary.
 */
#include "tools/levels/LevelReport.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <sstream>

#include "tools/levels/CurveTargets.h"
#include "tools/levels/LevelShapes.h"

namespace levels {
namespace {

// The result points into the caller's vector, so that vector must outlive the chain and must not
// grow while it is in use.
std::vector<const LevelMeasures*> Chain(const std::vector<LevelMeasures>& measures, Mode mode)
{
    std::vector<const LevelMeasures*> chain;
    for (const auto& m : measures)
        if (m.mode == mode) chain.push_back(&m);
    std::sort(chain.begin(), chain.end(), [](const LevelMeasures* a, const LevelMeasures* b) { return a->order < b->order; });
    return chain;
}

// Returns null when the file was not measured, which callers have to test.
const LevelMeasures* Find(const std::vector<LevelMeasures>& measures, Mode mode, int number)
{
    for (const auto& m : measures)
        if (m.mode == mode && m.number == number) return &m;
    return nullptr;
}

using Value = std::function<double(const LevelMeasures&)>;

struct Series {
    Value value;
    // Also the colour of the running mean line, whatever the marks on the dots.
    const char* colour;
    // Points of boards for which this holds are drawn in the second colour.
    std::function<bool(const LevelMeasures&)> marked;
    // Must be set whenever marked is, since it is then written out as a string.
    const char* markedColour = nullptr;
};

// A level to reach over a stretch of the chain, drawn as a dashed step.
struct Level {
    // Play orders, both included.
    int first, last;
    double value;
};

// One panel: the points of each series along a chain, with a running mean over twenty files, and
// the goals it must reach.
void Panel(std::ostream& svg, const std::vector<const LevelMeasures*>& chain, const std::string& title, double top,
           const std::vector<Series>& series, const std::vector<Level>& goals = {})
{
    constexpr double kWidth = 960, kHeight = 220, kLeft = 50, kRight = 20, kTop = 30, kBottom = 30;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Starting both at 1 keeps the divisions in x and y away from zero, even for an empty chain or
    // one whose values are all 0.
    double most = 1;
    int last = 1;
    for (const auto* m : chain) {
        for (const auto& s : series) most = std::max(most, s.value(*m));
        last = std::max(last, m->order);
    }
    for (const Level& goal : goals) most = std::max(most, goal.value);
    const int scale = most <= 10 ? 2 : 10;
    // Rounds up to a multiple of the scale strictly above the highest value, so no point touches
    // the top: 6 gives (6 / 2 + 1) * 2 = 8, and 34 gives (34 / 10 + 1) * 10 = 40.
    most = (static_cast<int>(most) / scale + 1) * scale;
    const auto x = [&](double order) { return kLeft + plotW * order / last; };
    // SVG counts y downwards, so the value is turned over: 0 lands on the bottom edge at 190, and
    // most would land at 30.
    const auto y = [&](double value) { return kTop + plotH * (1 - value / most); };
    svg << std::fixed << std::setprecision(1);
    svg << "<g transform=\"translate(0," << top << ")\">\n";
    svg << "<text x=\"" << kLeft << "\" y=\"20\" font-size=\"15\" font-weight=\"bold\">" << title << "</text>\n";
    // Chosen from the rounded top, to keep the labels apart: a top of 8 gets a line at every unit,
    // a top of 12 gets lines at 0, 5 and 10.
    const int step = most <= 10 ? 1 : most <= 30 ? 5 : 10;
    for (int v = 0; v <= most; v += step) {
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << y(v) << "\" x2=\"" << kLeft + plotW << "\" y2=\"" << y(v)
            << "\" stroke=\"#ddd\"/>\n";
        svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << y(v) + 4 << "\" font-size=\"11\" text-anchor=\"end\">" << v
            << "</text>\n";
    }
    const int tick = last > 300 ? 50 : 25;
    for (int o = 0; o <= last; o += tick)
        svg << "<text x=\"" << x(o) << "\" y=\"" << kTop + plotH + 16 << "\" font-size=\"11\" text-anchor=\"middle\">" << o
            << "</text>\n";
    // The right end is cut at the chain's last order, so a goal that runs further does not leave
    // the plot.
    for (const Level& goal : goals)
        svg << "<line x1=\"" << x(goal.first) << "\" y1=\"" << y(goal.value) << "\" x2=\"" << x(std::min(goal.last, last))
            << "\" y2=\"" << y(goal.value) << "\" stroke=\"#2b8a3e\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n";
    for (const auto& s : series) {
        // A file without a solution gets no dot, though the mean line below still passes through
        // its place.
        for (const auto* m : chain)
            if (m->solved) {
                const bool marked = s.marked && s.marked(*m);
                svg << "<circle cx=\"" << x(m->order) << "\" cy=\"" << y(s.value(*m)) << "\" r=\"1.8\" fill=\""
                    << (marked ? s.markedColour : s.colour) << "\"/>\n";
            }
        svg << "<path fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"2\" d=\"";
        for (std::size_t i = 0; i < chain.size(); ++i) {
            double sum = 0;
            int n = 0;
            // The window runs from ten files before i to nine after, twenty in all, and shrinks at
            // the ends: i = 0 averages files 0 to 9, i = 15 averages 5 to 24. It holds file i
            // itself, so n is at least 1.
            for (std::size_t j = i >= 10 ? i - 10 : 0; j < std::min(chain.size(), i + 10); ++j) {
                sum += s.value(*chain[j]);
                ++n;
            }
            svg << (i == 0 ? "M" : " L") << x(chain[i]->order) << " " << y(sum / n);
        }
        svg << "\"/>\n";
    }
    svg << "</g>\n";
}

// Negative counts become 0, which keeps them on the chart and also lets MeanOf take them in, as it
// skips values below zero.
double Shuffles(const LevelMeasures& m) { return std::max(0, m.shuffles); }
bool HasTrap(const LevelMeasures& m) { return m.traps > 0; }

// Both ends are play orders and included. Unsolved files and negative values are left out; a
// stretch with nothing left gives 0, the same as a true mean of 0.
double MeanOf(const std::vector<const LevelMeasures*>& chain, int first, int last, const Value& value)
{
    double sum = 0;
    int n = 0;
    for (const auto* m : chain)
        if (m->solved && m->order >= first && m->order <= last && value(*m) >= 0) {
            sum += value(*m);
            ++n;
        }
    return n == 0 ? 0 : sum / n;
}

}  // namespace

std::string MeasuresCsv(const std::vector<LevelMeasures>& measures)
{
    std::ostringstream csv;
    // The column names must stay in step with the values written below, first the ones streamed by
    // hand and then the fields array.
    csv << "mode,number,order,solved,fewest,shuffles,traps,reachable,branching,hints,firstMoves,deadEnds,deadStates,freeAtStart,"
           "movesBeforeFirstExit,cars,width,height,walls,walkways,movesBase,moveLimit,timeLimit,states\n";
    for (Mode mode : kModes)
        for (const auto* m : Chain(measures, mode)) {
            // The number format stays on the stream, so each row sets it again: reachable without
            // decimals, branching with two. Integers are not affected.
            csv << ModeName(mode) << ',' << m->number << ',' << m->order << ',' << (m->solved ? 1 : 0) << ',' << m->fewest << ','
                << m->shuffles << ',' << m->traps << ',' << std::fixed << std::setprecision(0) << m->reachable << ','
                << std::setprecision(2) << m->branching;
            const int fields[] = {
                m->hints,     m->firstMoves, m->deadEnds, m->deadStates, m->freeAtStart, m->movesBeforeFirstExit,
                m->cars,      m->width,      m->height,   m->walls,      m->walkways,    m->movesBase,
                m->moveLimit, m->timeLimit,  m->states};
            for (int field : fields) csv << ',' << field;
            csv << '\n';
        }
    return csv.str();
}

std::string DifficultySvg(const std::vector<LevelMeasures>& measures)
{
    const auto levels = Chain(measures, Mode::Level);
    const auto bosses = Chain(measures, Mode::BossChallenge);
    std::vector<Level> levelGoals, bossGoals;
    for (const Stretch& stretch : kStretches) {
        levelGoals.push_back({stretch.first, stretch.last, stretch.shuffles});
        // The bosses have no fixed goal: theirs is what the regular levels measured over the same
        // orders.
        bossGoals.push_back({stretch.first, stretch.last, MeanOf(levels, stretch.first, stretch.last, Shuffles)});
    }
    // Boss files 0 and 1 are played after the others, so boss orders end at kBossFiles + 1 and the
    // last stretch must reach that far.
    bossGoals.back().last = kBossFiles + 1;
    for (const auto* m : levels)
        if (IsSpikeLevel(m->number)) levelGoals.push_back({m->order - 2, m->order + 2, kSpikeShuffles});
    const auto fewest = [](const LevelMeasures& m) { return m.fewest; };
    const Series shuffles{Shuffles, "#495057", HasTrap, "#e8590c"};

    std::ostringstream svg;
    // Five panels of 220, set 240 apart, fill the height of 1200; one more panel needs a taller
    // image and background.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"1200\" font-family=\"sans-serif\">\n"
        << "<rect width=\"960\" height=\"1200\" fill=\"white\"/>\n";
    Panel(svg, levels,
          "Regular levels: shuffles (fewest moves less the cars), orange with a trap; dashed: the targets, spikes at 6", 0,
          {shuffles}, levelGoals);
    Panel(svg, bosses, "Boss challenges in play order: shuffles, orange with a trap; dashed: the levels' mean of the stretch",
          240, {shuffles}, bossGoals);
    Panel(svg, levels, "Regular levels: fewest moves by level (files 250-574 repeat)", 480, {{fewest, "#d9480f", {}, nullptr}});
    Panel(svg, bosses, "Boss challenges: fewest moves in play order", 720, {{fewest, "#d9480f", {}, nullptr}});
    // Both series share one scale, because Panel takes its top from the highest value of them all.
    Panel(svg, Chain(measures, Mode::UnblockChallenge),
          "Unblock challenges: fewest slides (orange) and hint steps (blue) in play order", 960,
          {{fewest, "#d9480f", {}, nullptr}, {[](const LevelMeasures& m) { return m.hints; }, "#1c7ed6", {}, nullptr}});
    svg << "</svg>\n";
    return svg.str();
}

std::string DifficultySummary(const std::vector<LevelMeasures>& measures)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1);
    text << "fewest moves at level";
    // A landmark level that was not measured is passed over.
    for (int level : {1, 50, 100, 250, 574})
        if (const auto* m = Find(measures, Mode::Level, level)) text << " " << level << ": " << m->fewest << ";";
    text << "\n";
    const LevelMeasures* hardest = nullptr;
    const LevelMeasures* mostHints = nullptr;
    for (const auto* m : Chain(measures, Mode::UnblockChallenge)) {
        // The strict comparison keeps the challenge played first when several tie.
        if (!hardest || m->fewest > hardest->fewest) hardest = m;
        if (!mostHints || m->hints > mostHints->hints) mostHints = m;
    }
    // Both are set from the first challenge on, so they are null together when no unblock
    // challenge was measured.
    if (hardest && mostHints)
        text << "hardest unblock challenge: " << hardest->number << " with " << hardest->fewest << " slides (" << hardest->hints
             << " hint steps); most hint steps: challenge " << mostHints->number << " with " << mostHints->hints << "\n";
    for (Mode mode : kModes) {
        const auto chain = Chain(measures, mode);
        // Skipping an empty chain also avoids dividing by its size below.
        if (chain.empty()) continue;
        int most = 0;
        double sum = 0;
        for (const auto* m : chain) {
            most = std::max(most, m->fewest);
            // Unlike MeanOf, this counts each file of the chain, solved or not.
            sum += m->fewest;
        }
        text << ModeName(mode) << ": " << chain.size() << " files, fewest moves mean " << sum / static_cast<double>(chain.size())
             << ", most " << most << "\n";
    }
    // The stretches side by side: how much there is to think about on a board.
    for (Mode mode : {Mode::Level, Mode::BossChallenge}) {
        const auto chain = Chain(measures, mode);
        for (std::size_t i = 0; i < std::size(kStretches); ++i) {
            const Stretch& s = kStretches[i];
            // The last boss stretch is lengthened as in DifficultySvg, to take in files 0 and 1.
            const int last = mode == Mode::BossChallenge && i + 1 == std::size(kStretches) ? kBossFiles + 1 : s.last;
            // The mean of ones and zeros is a share: three boards with a trap out of four give
            // 0.75, printed as 75%.
            const double trapped = MeanOf(chain, s.first, last, [](const LevelMeasures& m) { return m.traps > 0 ? 1.0 : 0.0; });
            text << ModeName(mode) << " " << s.first << "-" << last << ": shuffles " << std::setprecision(2)
                 << MeanOf(chain, s.first, last, Shuffles) << ", boards with a trap " << std::setprecision(0) << 100 * trapped
                 << "%, reachable positions " << std::setprecision(0)
                 << MeanOf(chain, s.first, last, [](const LevelMeasures& m) { return m.reachable; }) << ", branching "
                 << std::setprecision(2) << MeanOf(chain, s.first, last, [](const LevelMeasures& m) { return m.branching; })
                 << "\n";
        }
    }
    int missed = 0;
    for (const Target& target : CurveTargets(measures)) {
        // Both words are padded to seven characters so that the target names line up.
        text << (target.met ? "met    " : "MISSED ") << target.what << ": " << target.measured << " (wanted " << target.wanted
             << ")\n";
        missed += target.met ? 0 : 1;
    }
    text << (missed == 0 ? std::string("every target met") : std::to_string(missed) + " targets missed") << "\n";
    return text.str();
}

}  // namespace levels
