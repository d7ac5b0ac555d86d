#pragma once
// The designers' board commands of vornique-tool.
namespace GamePlay {

// board --mode Level|BossChallenge|UnblockChallenge (--number N | --file PATH) [--environment E] [--seed S]
int RunBoardTool(int argc, char** argv);
// simulate --file PATH --mode M [--level-number N] --swipes "car:Direction[@seconds];..." [--seed S]
int RunSimulateTool(int argc, char** argv);

inline constexpr const char* kBoardToolSummary = "build a level's board headless and print it as JSON";
inline constexpr const char* kSimulateToolSummary = "play swipes on a level headless and print the outcome as JSON";

}  // namespace GamePlay
