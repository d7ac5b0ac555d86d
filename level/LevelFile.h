#pragma once
// Reading a level file: its text (bounded in size), its record, and the record checked against the
// bounds a board is built in (LevelBounds.h). The game's board construction, the board tools and
// the level tools all read level files here, so they accept and refuse the same files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelData.h"

namespace GamePlay {

// The text of a level file on disk, read up to the size bound; none, with `problem` set ("is a
// folder", "is larger than ..."), when there is no such text.
std::optional<std::string> ReadLevelFileText(const std::filesystem::path& file, std::string& problem);

// A level text read into `out` and checked; the fault when it is not a sound record, as a line
// without the file's name ("not a valid record: ...", "PlaneScale.x is 100000, ..."), or empty.
std::string ReadLevelText(std::string_view text, LevelData& out);
std::string ReadUnblockText(std::string_view text, UnblockCarChallengeData& out);

// The same, for board construction: a fault raises std::runtime_error "Level file <file>: ...".
LevelData ParseLevelData(const std::string& text, const std::string& file);
UnblockCarChallengeData ParseUnblockChallenge(const std::string& text, const std::string& file);

}  // namespace GamePlay
