// Tools for designers and tests: level generation and checks, solving, board rendering.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/ToolCommands.h"

namespace {

// Serves both a request for help and a wrong call, so the callers choose the exit status for the
// latter.
int Help()
{
    std::cout << "usage: vornique-tool <command> [options]\n\ncommands:\n";
    std::printf("  %-10s %s\n", "help", "show this list");
    for (const auto& command : app::ToolCommands()) std::printf("  %-10s %s\n", command.name.c_str(), command.summary.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    app::RegisterToolCommands();
    if (argc < 2) {
        Help();
        return 2;
    }
    const std::string name = argv[1];
    // Tested before the list, so a registered command called "help" would not be reached.
    if (name == "help" || name == "--help" || name == "-h") return Help();
    // Dropping the program's name makes the command its own argv[0]: "vornique-tool board x" runs
    // with argc 2 and {"board", "x"}.
    for (const auto& command : app::ToolCommands())
        if (command.name == name) return command.run(argc - 1, argv + 1);
    std::cerr << "vornique-tool: unknown command '" << name << "'\n";
    Help();
    return 2;
}
