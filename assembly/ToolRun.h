#pragma once
// What the board tools share: reading their options and preparing a headless run that leaves the
// player's data alone.
#include <map>
#include <optional>
#include <string>

#include "assembly/HeadlessGame.h"

namespace GamePlay {

struct ToolArguments {
    std::map<std::string, std::string> values;  // "--mode" -> "Level"
    std::string problem;                        // set when the arguments cannot be read

    static ToolArguments Parse(int argc, char** argv, std::initializer_list<const char*> known);
    std::optional<std::string> Get(const std::string& name) const;
};

// Reads --file, --mode, --number (or --level-number), --environment and --seed into game options.
// Returns the problem, or an empty text.
std::string ReadGameOptions(const ToolArguments& arguments, HeadlessGame::Options& options);

// The content folder this build was made from (VQ_CONTENT_DIR overrides it), a store in memory,
// the log on stderr only.
void BeginToolRun();
void EndToolRun();

}  // namespace GamePlay
