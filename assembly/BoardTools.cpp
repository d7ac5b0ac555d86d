/*
 * Runs two command-line tools that build a level in a headless game and print JSON to standard
 * output: one describes the finished board, the other plays a script of swipes and reports the
 * outcome. Both check their arguments first, then call BeginToolRun, start a HeadlessGame, read
 * what they need while it is alive and call EndToolRun. Problems go through Fail, which gives the
 * reply and the exit code.
 */
#include "assembly/BoardTools.h"

#include <iostream>
#include <sstream>

#include "assembly/BoardReport.h"
#include "assembly/SwipeScript.h"
#include "assembly/ToolRun.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/core/Random.h"
#include "play/VehicleController.h"

namespace GamePlay {

using engine::Json;

namespace {

// Paths, arguments and file bytes in the reason may be anything: bytes that are not UTF-8 are
// written out as \xNN, so the reply is always JSON.
int Fail(const std::string& reason)
{
    // The same cleaned text goes to both streams: standard output still carries a JSON object for
    // a calling program, and standard error a line for a person. The returned 1 becomes the tool's
    // exit code.
    const std::string text = engine::ValidUtf8(reason);
    std::cout << engine::DumpJson(Json{{"error", text}}, 2) << "\n";
    std::cerr << "vornique-tool: " << text << "\n";
    return 1;
}

const char* PopupName(Manager::GeneralDataManager::Popup popup) { return Manager::ToString(popup); }

}  // namespace

int RunBoardTool(int argc, char** argv)
{
    const auto arguments = ToolArguments::Parse(argc, argv, {"--mode", "--number", "--file", "--environment", "--seed"});
    // Argument problems return before BeginToolRun, so these early exits have no run to end. After
    // that call, every path has to reach EndToolRun.
    if (!arguments.problem.empty()) return Fail(arguments.problem);
    HeadlessGame::Options options;
    options.openScreen = false;
    if (auto problem = ReadGameOptions(arguments, options); !problem.empty()) return Fail(problem);
    BeginToolRun();
    HeadlessGame game;
    const bool built = game.Begin(options);
    const int code = built ? 0 : Fail(game.failure());
    // The report reads the live board, so it has to be printed before the run is ended.
    if (built) std::cout << engine::DumpJson(DescribeBoard(), 2) << "\n";
    EndToolRun();
    return code;
}

int RunSimulateTool(int argc, char** argv)
{
    const auto arguments = ToolArguments::Parse(
        argc, argv, {"--mode", "--number", "--level-number", "--file", "--environment", "--seed", "--swipes"});
    if (!arguments.problem.empty()) return Fail(arguments.problem);
    HeadlessGame::Options options;
    if (auto problem = ReadGameOptions(arguments, options); !problem.empty()) return Fail(problem);
    std::string problem;
    const auto script = ParseSwipeScript(arguments.Get("--swipes").value_or(""), problem);
    if (!problem.empty()) return Fail(problem);

    BeginToolRun();
    HeadlessGame game;
    if (!game.Begin(options)) {
        const int code = Fail(game.failure());
        EndToolRun();
        return code;
    }
    Json swipes = Json::array();
    for (const ScriptedSwipe& step : script) {
        const auto result = game.Swipe(step.car, step.direction);
        swipes.push_back(Json{{"car", step.car},
                              {"direction", ToString(step.direction)},
                              {"found", result.found},
                              {"applied", result.applied},
                              {"countedMove", result.counted}});
        // A step with a wait runs for just that time, so the next swipe can come while cars are
        // still moving; without one, the board settles first.
        if (step.wait) game.RunFor(*step.wait);
        else game.RunUntilIdle();
    }
    // A last step with a wait may leave cars in motion, so the game settles before positions and
    // result are read.
    game.RunUntilIdle();

    Json cars = Json::array();
    for (VehicleController* car : game.Cars()) {
        const auto p = car->transform().position();
        cars.push_back(Json{
            {"name", car->name()}, {"position", Json::array({p.x, p.y, p.z})}, {"state", ToString(car->Get_Current_CarState())}});
    }
    Json out;
    out["file"] = engine::ValidUtf8(game.Generator().selectedFile);
    out["swipes"] = swipes;
    out["cars"] = cars;
    out["result"] = ToString(game.result());
    if (game.result() == HeadlessGame::Result::Lost) {
        static const char* reasons[] = {"HitPerson", "OutOfMoves", "OutOfTime"};
        // The reason serves as an index, so these names must stay in the order of the enum's
        // values.
        out["gameOverReason"] = reasons[static_cast<int>(game.Game().gameOverReason)];
    }
    out["movesLeft"] = game.Game().targetMoves;
    out["timeLeft"] = game.Game().targetTime;
    Json sounds = Json::array();
    for (const auto& id : game.sounds()) sounds.push_back(id);
    out["sounds"] = sounds;
    Json popups = Json::array();
    for (auto popup : game.popups()) popups.push_back(PopupName(popup));
    out["popups"] = popups;
    std::cout << engine::DumpJson(out, 2) << "\n";
    EndToolRun();
    // A lost level still returns 0: the exit code tells whether the simulation ran, and "result"
    // tells how it ended.
    return 0;
}

}  // namespace GamePlay
