// Tools for designers and tests: level generation and checks, solving, board rendering.
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>

namespace {

struct Subcommand {
    std::string summary;
    std::function<int(int argc, char** argv)> run;
};

std::map<std::string, Subcommand>& Subcommands()
{
    static std::map<std::string, Subcommand> commands;
    return commands;
}

int Help()
{
    std::cout << "usage: vornique-tool <command> [options]\n\ncommands:\n";
    std::cout << "  help        show this list\n";
    for (const auto& [name, command] : Subcommands()) std::printf("  %-11s %s\n", name.c_str(), command.summary.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        Help();
        return 2;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return Help();
    auto it = Subcommands().find(name);
    if (it == Subcommands().end()) {
        std::cerr << "vornique-tool: unknown command '" << name << "'\n";
        Help();
        return 2;
    }
    return it->second.run(argc - 1, argv + 1);
}
