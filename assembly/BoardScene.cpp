#include "assembly/BoardScene.h"

#include <fstream>
#include <sstream>

#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"

namespace app {
namespace {

std::optional<std::string> ReadFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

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
    const auto text = ReadFile(request.file);
    if (!text) {
        error = "cannot read the level file " + request.file;
        return false;
    }
    try {
        if (request.mode == BoardMode::UnblockChallenge) GamePlay::ParseUnblockChallenge(*text, request.file);
        else GamePlay::ParseLevelData(*text, request.file);
    } catch (const std::exception& e) {
        error = request.file + " is not a " + std::string(ToString(request.mode)) + " file: " + e.what();
        return false;
    }
    const std::string file = request.file, contents = *text;
    GamePlay::LevelGenerator::levelTextSource = [file, contents](const std::string&) {
        return std::optional<GamePlay::LevelGenerator::LevelText>(GamePlay::LevelGenerator::LevelText{contents, file});
    };
    GamePlay::LevelGenerator::pinnedChallengeType = ChallengeTypeOf(request.mode);
    if (auto* game = Manager::GameManager::Instance.get()) game->challengeType = ChallengeTypeOf(request.mode);
    return true;
}

}  // namespace app
