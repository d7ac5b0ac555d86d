/*
 * Keeps the one list of commands that vornique-tool looks names up in. Registration passes through
 * AddToolCommand, which sorts after each addition, so the help text comes out in name order
 * whatever the order of the calls. The list is empty until RegisterToolCommands has run; duplicate
 * names are kept side by side.
 */
#include "app/ToolCommands.h"

#include <algorithm>

#include "app/KitCommand.h"
#include "app/RenderCommand.h"
#include "assembly/BoardTools.h"
#include "tools/art/ArtCommands.h"
#include "tools/levels/LevelCommands.h"
#include "tools/replay/ReplayCommand.h"
#include "tools/sounds/SoundCommands.h"

namespace app {

std::vector<ToolCommand>& ToolCommands()
{
    // Built on the first call, so adding a command doesn't depend on the order in which static
    // objects are set up.
    static std::vector<ToolCommand> commands;
    return commands;
}

void AddToolCommand(ToolCommand command)
{
    auto& commands = ToolCommands();
    commands.push_back(std::move(command));
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

void RegisterToolCommands()
{
    // Each subsystem's tools register here.
    AddToolCommand({"board", GamePlay::kBoardToolSummary, GamePlay::RunBoardTool});
    AddToolCommand({"simulate", GamePlay::kSimulateToolSummary, GamePlay::RunSimulateTool});
    AddToolCommand(RenderToolCommand());
    AddToolCommand(KitToolCommand());
    // Takes the adding function itself, so the level tools decide which commands they add.
    levels::RegisterLevelCommands(AddToolCommand);
    AddToolCommand({"replay", levels::kReplayCommandSummary, levels::RunReplayCommand});
    AddToolCommand({"sounds", synth::kSoundsCommandSummary, synth::RunSoundsCommand});
    AddToolCommand({"content", art::kContentCommandSummary, art::RunContentCommand});
    AddToolCommand({"gallery", art::kGalleryCommandSummary, art::RunGalleryCommand});
    AddToolCommand({"icons", art::kIconsCommandSummary, art::RunIconsCommand});
}

}  // namespace app
