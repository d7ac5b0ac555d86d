/*
 * Turns a level file into a list of moves and makes those moves in a headless game. PlanReplay
 * does the solving before a game exists and puts a failure into the plan's error, which PlayReplay
 * passes on without starting a game. With a good plan PlayReplay builds the board and hands it to
 * PlaySlides or PlayHints, which fill the same ReplayOutcome. A step that fails writes its reason
 * and returns at once; otherwise Finish reads the result from the game.
 */
#include "tools/replay/LevelReplay.h"

#include <cmath>

#include "assembly/HeadlessGame.h"
#include "assembly/ToolRun.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/core/Time.h"
#include "play/HintController.h"
#include "play/VehicleController.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Measures.h"
#include "tools/levels/RegularGenerator.h"
#include "tools/levels/Solver.h"

namespace levels {

namespace {

using GamePlay::HeadlessGame;
using GamePlay::SwipeDirection;

constexpr float kHintSettleSeconds = 0.5f;

Manager::CurrentChallengeType GameMode(Mode mode)
{
    switch (mode) {
    case Mode::Level: return Manager::CurrentChallengeType::Level;
    case Mode::BossChallenge: return Manager::CurrentChallengeType::BossChallenge;
    case Mode::UnblockChallenge: return Manager::CurrentChallengeType::UnblockChallenge;
    }
    return Manager::CurrentChallengeType::Level;
}

std::string Describe(const ScriptSwipe& swipe)
{
    return std::to_string(swipe.car) + ":" + std::string(DirectionName(swipe.direction));
}

bool AnyCarSliding(const HeadlessGame& game)
{
    for (GamePlay::VehicleController* car : game.Cars())
        if (car->Is_Moving_In_Field()) return true;
    return false;
}

// The end of a play: won, or why not.
void Finish(HeadlessGame& game, float started, ReplayOutcome& out, const std::string& after)
{
    // The last move may still be playing out here, so the game runs until idle before its counters
    // and result are read.
    game.RunUntilIdle(60.f);
    out.movesLeft = game.Game().targetMoves;
    out.timeLeft = game.Game().targetTime;
    out.seconds = engine::Time::time() - started;
    switch (game.result()) {
    case HeadlessGame::Result::Won: out.won = true; return;
    case HeadlessGame::Result::Lost: {
        // The value of gameOverReason is the index, so these texts must stay in the enum's order:
        // 0 gives the pedestrian, 1 the moves, 2 the time.
        static const char* reasons[] = {"a car hit a pedestrian", "out of moves", "out of time"};
        out.why = std::string("lost ") + after + ": " + reasons[static_cast<int>(game.Game().gameOverReason)];
        return;
    }
    case HeadlessGame::Result::Playing:
        out.why = "still playing " + after + ", cars on the board:";
        for (const auto* car : game.Cars()) out.why += " " + car->name();
        return;
    }
}

void PlaySlides(const ReplayPlan& plan, HeadlessGame& game, ReplayOutcome& out)
{
    const float started = engine::Time::time();
    if (plan.lead > 0) game.RunFor(plan.lead);
    for (const ScriptSwipe& swipe : plan.swipes) {
        // The game can end before the script does. Leaving the loop rather than returning lets
        // Finish still record the result and the counters.
        if (game.result() != HeadlessGame::Result::Playing) break;
        const auto done = game.Swipe(std::to_string(swipe.car), GameDirection(swipe.direction));
        ++out.swipes;
        if (!done.found) {
            out.why = "swipe " + std::to_string(out.swipes) + " (" + Describe(swipe) + "): the car is not on the board";
            return;
        }
        if (!done.applied) {
            out.why = "swipe " + std::to_string(out.swipes) + " (" + Describe(swipe) + ") was not taken";
            return;
        }
        // With a lead of 4 and a pace of 2, eight swipes take at least 4 + 8 * 2 = 20 seconds of
        // game time. The second wait covers a slide that outlasts the pace; if it runs to its
        // limit of 10, the next swipe is tried anyway.
        if (plan.pace > 0) {
            game.RunFor(plan.pace);
            game.RunUntil([&] { return !AnyCarSliding(game); }, 10.f);
        } else {
            game.RunUntilIdle();
        }
    }
    Finish(game, started, out, "after " + std::to_string(out.swipes) + " swipes");
}

void PlayHints(const ReplayPlan& plan, HeadlessGame& game, ReplayOutcome& out)
{
    const float started = engine::Time::time();
    // A guided hint is left to start by itself, as PlayReplay's options arrange. Any other is
    // asked for here, and one frame runs before the check below looks for it.
    if (!plan.guidedHint) {
        game.Generator().UnlockCarGive_Hint();
        game.Frames(1);
    }
    if (!game.Generator().isHintTutorial || !GamePlay::HintController::Exists()) {
        out.why = "the hint did not start";
        return;
    }
    // The hand shows a car and a way; the player swipes just that, and waits for the car.
    while (GamePlay::HintController::Exists() && out.swipes <= plan.hintSteps) {
        GamePlay::HintController& hint = *GamePlay::HintController::Instance();
        // Kept from before the swipe: carNumber moving away from this value is the sign that the
        // step was taken. The messages add 1 to it.
        const int step = hint.carNumber;
        const auto car = hint.vehicleIndexData.find(hint.Get_CurrentCarNumber());
        if (car == hint.vehicleIndexData.end() || !car->second) {
            out.why = "hint step " + std::to_string(step + 1) + " shows car number " +
                      std::to_string(hint.Get_CurrentCarNumber()) + ", which is not on the board";
            return;
        }
        const std::string name = car->second->gameObject().name();
        // A hinted move is the hint's own animation, not a slide: the step moving on shows it was taken.
        if (!game.Swipe(name, hint.GetCarSwipe()).found) {
            out.why = "hint step " + std::to_string(step + 1) + ": car " + name + " is not on screen";
            return;
        }
        ++out.swipes;
        // The last step can end with the controller gone, so Exists is tested first and Instance
        // is fetched anew rather than read through the reference taken above.
        const bool advanced = game.RunUntil(
            [&] { return !GamePlay::HintController::Exists() || GamePlay::HintController::Instance()->carNumber != step; }, 10.f);
        if (!advanced) {
            out.why = "hint step " + std::to_string(step + 1) + " (car " + name + ") was not taken or never ended";
            return;
        }
        // The hinted car bounces back a few units into the lane it has just cleared for 0.3 s; a
        // player's eye follows it before the next swipe.
        game.RunFor(kHintSettleSeconds);
    }
    // Too few or too many steps fail the play without asking the game whether it was won. The loop
    // admits one step beyond the list, so with 3 listed a hint that runs on stops at 4 swipes and
    // is reported here.
    if (out.swipes != plan.hintSteps)
        out.why = "the hint took " + std::to_string(out.swipes) + " steps, the file lists " + std::to_string(plan.hintSteps);
    if (!out.why.empty()) return;
    Finish(game, started, out, "after the hint's " + std::to_string(out.swipes) + " steps");
}

}  // namespace

GamePlay::SwipeDirection GameDirection(ScriptDirection direction)
{
    switch (direction) {
    case ScriptDirection::Left: return GamePlay::SwipeDirection::Left;
    case ScriptDirection::Right: return GamePlay::SwipeDirection::Right;
    case ScriptDirection::Up: return GamePlay::SwipeDirection::Up;
    case ScriptDirection::Down: return GamePlay::SwipeDirection::Down;
    }
    return GamePlay::SwipeDirection::None;
}

int FirstCounter(Mode mode, int number)
{
    const int files = FileCount(mode);
    // Adding the file count moves the file into the second pass of the chain: boss file 1 gets
    // 531, and 531 / 530 is 1, an odd pass, so PlanReplay takes it as written instead of mirrored.
    if (mode == Mode::BossChallenge && number < 2) return files + number;
    if (mode == Mode::UnblockChallenge && number == 0) return files;
    return number;
}

ReplayPlan PlanReplay(const LevelFile& file, ReplayWay way)
{
    ReplayPlan plan;
    plan.file = file;
    plan.way = way;
    if (!file.ok()) {
        plan.error = file.error;
        return plan;
    }
    plan.counter = FirstCounter(file.mode, file.number);
    if (file.challenge) {
        const Board board = BoardFromUnblock(*file.challenge);
        // A hint plan carries no swipes, since PlayHints reads each move from the hint as it runs;
        // only the number of listed steps is kept, to compare with at the end.
        if (way == ReplayWay::Hints) {
            plan.hintSteps = static_cast<int>(file.challenge->hintDataList.size());
            plan.guidedHint = plan.counter == 1;
            if (plan.hintSteps == 0) plan.error = "the file lists no hint steps";
            return plan;
        }
        const GridSolution slides = SolveUnblockSlides(board);
        if (!slides.solution.solved()) {
            plan.error = slides.why.empty() ? "the solver finds no solution" : slides.why;
            return plan;
        }
        plan.swipes = ScriptOf(board, slides.solution.swipes);
        return plan;
    }
    if (way == ReplayWay::Hints) {
        plan.error = "only unblock challenges have hints";
        return plan;
    }
    // The first pass of a chain is played mirrored, the second as written.
    plan.rotation = (plan.counter / FileCount(file.mode)) % 2 == 0 ? Rotation::Mirrored : Rotation::AsWritten;
    const Board board = BoardFromLevel(*file.level, plan.rotation);
    // The tutorial returns before the solver and the time limit are consulted, so pace and lead
    // stay 0 and the game goes idle between its swipes.
    if (file.mode == Mode::Level && plan.counter == 0) {
        plan.swipes = TutorialScript();
        return plan;
    }
    const Solution solution = Solve(board);
    if (!solution.solved()) {
        plan.error = solution.status == Solution::Status::TooLarge ? "too many states to solve" : "the solver finds no solution";
        return plan;
    }
    plan.swipes = ScriptOf(board, solution.swipes);
    if (TimeLimited(file.mode, file.number)) {
        plan.pace = kHumanSecondsPerMove;
        plan.lead = kHumanSecondsToBegin;
    }
    return plan;
}

ReplayOutcome PlayReplay(const ReplayPlan& plan)
{
    ReplayOutcome out;
    if (!plan.ok()) {
        out.why = plan.error;
        return out;
    }
    GamePlay::BeginToolRun();
    {
        // The inner block destroys the game before EndToolRun. The play functions report failures
        // by returning, so those paths reach EndToolRun too.
        HeadlessGame game;
        HeadlessGame::Options options;
        options.levelFile = plan.file.path.string();
        options.mode = GameMode(plan.file.mode);
        options.number = plan.counter;
        // Only a guided plan leaves the hint marked as not yet shown; for other hint plans
        // PlayHints requests it.
        options.unblockHintShown = !plan.guidedHint;
        if (!game.Begin(options)) {
            out.why = "the board was not built: " + game.failure();
        } else if (plan.way == ReplayWay::Hints) {
            PlayHints(plan, game, out);
        } else {
            PlaySlides(plan, game, out);
        }
    }
    GamePlay::EndToolRun();
    return out;
}

std::string ReplayProblem(const ReplayCase& replayCase)
{
    const LevelFile file = ReadLevelFile(replayCase.path, replayCase.mode, replayCase.number);
    const ReplayOutcome out = PlayReplay(PlanReplay(file, replayCase.way));
    if (out.won) return {};
    // To the caller an empty string means a win, so a play that was not won must return some text.
    return out.why.empty() ? "not won" : out.why;
}

}  // namespace levels
