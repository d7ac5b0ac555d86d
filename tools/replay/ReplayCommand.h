#pragma once
// vornique-tool replay [--all] [--dir DIR] [--jobs N] [FILE...]
//
// Plays shortest solutions through the real game: the sample that covers every chain and feature,
// every file with --all, or the files named. One line per file that is not won; exit 1 on any.
namespace levels {

int RunReplayCommand(int argc, char** argv);

inline constexpr const char* kReplayCommandSummary = "play the solver's shortest solutions through the real game";

}  // namespace levels
