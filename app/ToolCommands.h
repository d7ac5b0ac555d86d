#pragma once
// The commands of vornique-tool. Each subsystem that offers tools adds its commands in
// RegisterToolCommands().
#include <functional>
#include <string>
#include <vector>

namespace app {

struct ToolCommand {
    std::string name;
    std::string summary;
    // argv[0] is the command's own name.
    std::function<int(int argc, char** argv)> run;
};

std::vector<ToolCommand>& ToolCommands();
void AddToolCommand(ToolCommand command);
void RegisterToolCommands();

}  // namespace app
