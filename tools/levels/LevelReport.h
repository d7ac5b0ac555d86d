#pragma once
// The measures of every level as a table and a chart: measures.csv with one row per file, and
// difficulty.svg with the shuffles of the regular levels and boss challenges against their targets
// and the fewest moves along each chain, in the order the game plays them.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/Measures.h"

namespace levels {

std::string MeasuresCsv(const std::vector<LevelMeasures>& measures);
std::string DifficultySvg(const std::vector<LevelMeasures>& measures);
// A few lines: the fewest moves at landmark levels, the hardest unblock challenge, the measures of
// each stretch, and every target of CurveTargets.h, met or missed.
std::string DifficultySummary(const std::vector<LevelMeasures>& measures);

}  // namespace levels
