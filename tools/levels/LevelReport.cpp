#include "tools/levels/LevelReport.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace levels {
namespace {

std::vector<const LevelMeasures*> Chain(const std::vector<LevelMeasures>& measures, Mode mode)
{
    std::vector<const LevelMeasures*> chain;
    for (const auto& m : measures)
        if (m.mode == mode) chain.push_back(&m);
    std::sort(chain.begin(), chain.end(), [](const LevelMeasures* a, const LevelMeasures* b) { return a->order < b->order; });
    return chain;
}

const LevelMeasures* Find(const std::vector<LevelMeasures>& measures, Mode mode, int number)
{
    for (const auto& m : measures)
        if (m.mode == mode && m.number == number) return &m;
    return nullptr;
}

// One panel: points of fewest moves (and of hint steps for unblock challenges) along a chain,
// with a running mean over twenty files.
void Panel(std::ostream& svg, const std::vector<const LevelMeasures*>& chain, const std::string& title, double top, bool hints)
{
    constexpr double kWidth = 960, kHeight = 220, kLeft = 50, kRight = 20, kTop = 30, kBottom = 30;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    int most = 1, last = 1;
    for (const auto* m : chain) {
        most = std::max({most, m->fewest, hints ? m->hints : 0});
        last = std::max(last, m->order);
    }
    most = (most / 10 + 1) * 10;
    const auto x = [&](double order) { return kLeft + plotW * order / last; };
    const auto y = [&](double value) { return kTop + plotH * (1 - value / most); };
    svg << std::fixed << std::setprecision(1);
    svg << "<g transform=\"translate(0," << top << ")\">\n";
    svg << "<text x=\"" << kLeft << "\" y=\"20\" font-size=\"15\" font-weight=\"bold\">" << title << "</text>\n";
    for (int v = 0; v <= most; v += most <= 30 ? 5 : 10) {
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << y(v) << "\" x2=\"" << kLeft + plotW << "\" y2=\"" << y(v)
            << "\" stroke=\"#ddd\"/>\n";
        svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << y(v) + 4 << "\" font-size=\"11\" text-anchor=\"end\">" << v
            << "</text>\n";
    }
    const int step = last > 300 ? 50 : 25;
    for (int o = 0; o <= last; o += step)
        svg << "<text x=\"" << x(o) << "\" y=\"" << kTop + plotH + 16 << "\" font-size=\"11\" text-anchor=\"middle\">" << o
            << "</text>\n";
    const auto series = [&](auto value, const char* colour) {
        for (const auto* m : chain)
            if (m->solved)
                svg << "<circle cx=\"" << x(m->order) << "\" cy=\"" << y(value(*m)) << "\" r=\"1.6\" fill=\"" << colour
                    << "\"/>\n";
        svg << "<path fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" d=\"";
        for (std::size_t i = 0; i < chain.size(); ++i) {
            double sum = 0;
            int n = 0;
            for (std::size_t j = i >= 10 ? i - 10 : 0; j < std::min(chain.size(), i + 10); ++j) {
                sum += value(*chain[j]);
                ++n;
            }
            svg << (i == 0 ? "M" : " L") << x(chain[i]->order) << " " << y(sum / n);
        }
        svg << "\"/>\n";
    };
    series([](const LevelMeasures& m) { return m.fewest; }, "#d9480f");
    if (hints) series([](const LevelMeasures& m) { return m.hints; }, "#1c7ed6");
    svg << "</g>\n";
}

}  // namespace

std::string MeasuresCsv(const std::vector<LevelMeasures>& measures)
{
    std::ostringstream csv;
    csv << "mode,number,order,solved,fewest,hints,firstMoves,deadEnds,deadStates,freeAtStart,movesBeforeFirstExit,cars,width,"
           "height,walls,"
           "walkways,movesBase,moveLimit,timeLimit,states\n";
    for (Mode mode : kModes)
        for (const auto* m : Chain(measures, mode)) {
            const int fields[] = {m->number,     m->order,     m->solved ? 1 : 0, m->fewest,      m->hints,
                                  m->firstMoves, m->deadEnds,  m->deadStates,     m->freeAtStart, m->movesBeforeFirstExit,
                                  m->cars,       m->width,     m->height,         m->walls,       m->walkways,
                                  m->movesBase,  m->moveLimit, m->timeLimit,      m->states};
            csv << ModeName(mode);
            for (int field : fields) csv << ',' << field;
            csv << '\n';
        }
    return csv.str();
}

std::string DifficultySvg(const std::vector<LevelMeasures>& measures)
{
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"720\" font-family=\"sans-serif\">\n"
        << "<rect width=\"960\" height=\"720\" fill=\"white\"/>\n";
    Panel(svg, Chain(measures, Mode::Level), "Regular levels: fewest moves by level (files 250-574 repeat)", 0, false);
    Panel(svg, Chain(measures, Mode::BossChallenge), "Boss challenges: fewest moves in play order", 240, false);
    Panel(svg, Chain(measures, Mode::UnblockChallenge),
          "Unblock challenges: fewest slides (orange) and hint steps (blue) in play order", 480, true);
    svg << "</svg>\n";
    return svg.str();
}

std::string DifficultySummary(const std::vector<LevelMeasures>& measures)
{
    std::ostringstream text;
    text << "fewest moves at level";
    for (int level : {1, 50, 100, 250, 574})
        if (const auto* m = Find(measures, Mode::Level, level)) text << " " << level << ": " << m->fewest << ";";
    text << "\n";
    const LevelMeasures* hardest = nullptr;
    const LevelMeasures* mostHints = nullptr;
    for (const auto* m : Chain(measures, Mode::UnblockChallenge)) {
        if (!hardest || m->fewest > hardest->fewest) hardest = m;
        if (!mostHints || m->hints > mostHints->hints) mostHints = m;
    }
    if (hardest && mostHints)
        text << "hardest unblock challenge: " << hardest->number << " with " << hardest->fewest << " slides (" << hardest->hints
             << " hint steps); most hint steps: challenge " << mostHints->number << " with " << mostHints->hints << "\n";
    for (Mode mode : kModes) {
        const auto chain = Chain(measures, mode);
        if (chain.empty()) continue;
        int most = 0;
        double sum = 0;
        for (const auto* m : chain) {
            most = std::max(most, m->fewest);
            sum += m->fewest;
        }
        text << ModeName(mode) << ": " << chain.size() << " files, fewest moves mean " << std::fixed << std::setprecision(1)
             << sum / static_cast<double>(chain.size()) << ", most " << most << "\n";
    }
    return text.str();
}

}  // namespace levels
