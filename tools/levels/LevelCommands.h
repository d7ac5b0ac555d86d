#pragma once
// The level tools of vornique-tool:
//
//   levels generate [--seed S] [--out DIR] [--threads N]   writes every level file under DIR/Data
//   levels check [--all] [--dir DIR] [--seed S] [FILE...]  proves and checks files, one line per problem
//   levels report [--dir DIR] [--out DIR]                   measures.csv, difficulty.svg, summary.txt;
//                                                           fails when a file is unsolved or a target missed
//   solve --file PATH [--mode M] [--rotate default|reverse] fewest moves and a swipe script
//
// DIR defaults to the content folder; report output to docs/levels beside it.
#include <functional>
#include <string>
#include <vector>

namespace levels {

struct LevelCommand {
    std::string name;
    std::string summary;
    std::function<int(int argc, char** argv)> run;
};

std::vector<LevelCommand> LevelCommands();

// Hands every level command to the tool's registry, e.g. RegisterLevelCommands(app::AddToolCommand).
template <class Add>
void RegisterLevelCommands(Add add)
{
    for (auto& command : LevelCommands()) add({command.name, command.summary, command.run});
}

}  // namespace levels
