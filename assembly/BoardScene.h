#pragma once
// Playing or drawing one level file's board: `vornique --board`, `vornique-tool render`, the
// smoke test and the render benchmark name a file, and the game's own board construction
// builds it.
#include <optional>
#include <string>
#include <string_view>

#include "flow/ChallengeType.h"

namespace app {

enum class BoardMode { Level, BossChallenge, UnblockChallenge };

// "level", "boss" or "unblock" (or the challenge type names); none for anything else.
std::optional<BoardMode> ParseBoardMode(std::string_view text);
const char* ToString(BoardMode mode);
Manager::CurrentChallengeType ChallengeTypeOf(BoardMode mode);

struct BoardRequest {
    std::string file;  // a level file on disk
    BoardMode mode = BoardMode::Level;
};

// Checks that the file is a level of that mode, then has every board the game builds read it
// instead of the built-in level files, in that mode. False, with `error` one line naming the
// file, when it cannot be read or is not such a level. Call after the game has started.
bool UseLevelFile(const BoardRequest& request, std::string& error);

}  // namespace app
