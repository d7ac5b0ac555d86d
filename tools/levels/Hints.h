#pragma once
// The hints of an unblock challenge. A hinted step carries its car an exact whole number of
// 20-unit steps (two cells each), with no rays: the cells it passes must be free. The last step
// hands the marked car to the ordinary slide, which must take it out through the gap. The
// shortest such list is what the challenge file carries.
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "tools/levels/Board.h"
#include "tools/levels/Solver.h"

namespace levels {

inline constexpr int kCellsPerHintStep = 2;

struct HintPlan {
    Solution::Status status = Solution::Status::Unsolvable;
    std::vector<GamePlay::HintData> steps;  // the last one is the marked car's way out
    int states = 0;

    bool solved() const { return status == Solution::Status::Solved; }
};

HintPlan PlanHints(const Board& board, const SolveLimits& limits = {});

// Plays the steps as the hints do; why they fail to free the marked car, or empty when they do.
std::string ReplayHints(const Board& board, const std::vector<GamePlay::HintData>& steps);

}  // namespace levels
