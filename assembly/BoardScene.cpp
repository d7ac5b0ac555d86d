/*
 * Turns a request for one level file into settings that steer the level generator's later boards.
 * UseLevelFile parses the file once in the requested mode purely as a check, then replaces the
 * generator's text source and pins the challenge type, so the board itself is still built by the
 * generator. The small converters tie BoardMode to its text form and to the game's own challenge
 * enum.
 */
#include "assembly/BoardScene.h"

#include "flow/GameManager.h"
#include "level/LevelFile.h"
#include "level/LevelGenerator.h"

namespace app {

std::optional<BoardMode> ParseBoardMode(std::string_view text)
{
    if (text == "level" || text == "Level") return BoardMode::Level;
    if (text == "boss" || text == "BossChallenge") return BoardMode::BossChallenge;
    if (text == "unblock" || text == "UnblockChallenge") return BoardMode::UnblockChallenge;
    return std::nullopt;
}

const char* ToString(BoardMode mode)
{
    switch (mode) {
    case BoardMode::Level: return "level";
    case BoardMode::BossChallenge: return "boss";
    case BoardMode::UnblockChallenge: return "unblock";
    }
    return "?";
}

Manager::CurrentChallengeType ChallengeTypeOf(BoardMode mode)
{
    switch (mode) {
    case BoardMode::BossChallenge: return Manager::CurrentChallengeType::BossChallenge;
    case BoardMode::UnblockChallenge: return Manager::CurrentChallengeType::UnblockChallenge;
    case BoardMode::Level: break;
    }
    return Manager::CurrentChallengeType::Level;
}

bool UseLevelFile(const BoardRequest& request, std::string& error)
{
    std::string problem;
    const auto text = GamePlay::ReadLevelFileText(request.file, problem);
    if (!text) {
        error = "Level file " + request.file + " " + problem;
        return false;
    }
    try {
        // The parsed result is dropped; the parse matters only because it throws on a file that
        // does not fit the mode. No generator or game setting has been touched yet, so a false
        // return leaves them as they were.
        if (request.mode == BoardMode::UnblockChallenge) GamePlay::ParseUnblockChallenge(*text, request.file);
        else GamePlay::ParseLevelData(*text, request.file);
    } catch (const std::exception& e) {
        // The reason names the file already.
        error = std::string(e.what()) + " (read as a " + ToString(request.mode) + " file)";
        return false;
    }
    const std::string file = request.file, contents = *text;
    // The lambda owns copies because it outlives this call, and it ignores the name it is asked
    // for, so whichever level is requested gets this file's text.
    GamePlay::LevelGenerator::levelTextSource = [file, contents](const std::string&) {
        return std::optional<GamePlay::LevelGenerator::LevelText>(GamePlay::LevelGenerator::LevelText{contents, file, true, {}});
    };
    GamePlay::LevelGenerator::pinnedChallengeType = ChallengeTypeOf(request.mode);
    // A live game manager holds a challenge type of its own, which has to agree with the pinned
    // one.
    if (auto* game = Manager::GameManager::Instance.get()) game->challengeType = ChallengeTypeOf(request.mode);
    return true;
}

}  // namespace app
