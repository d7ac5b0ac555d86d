#pragma once
// The level files on disk: where each one lives, how it is written, and reading one back.
//
// A file is found at <content>/Data/<Mode>Data/<Mode><number>.json, as the game's resource path
// "Data/" + mode + "Data/" + mode + number resolves. Files are written one record member per
// line and one car, wall or point per line, so that changes read well in a diff.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelData.h"
#include "tools/levels/Board.h"

namespace levels {

enum class Mode { Level, BossChallenge, UnblockChallenge };

inline constexpr Mode kModes[] = {Mode::Level, Mode::BossChallenge, Mode::UnblockChallenge};

std::string_view ModeName(Mode mode);
// Level, BossChallenge or UnblockChallenge, in any case, or level, boss, unblock.
std::optional<Mode> ModeNamed(std::string_view name);
int FileCount(Mode mode);

std::filesystem::path LevelFilePath(const std::filesystem::path& content, Mode mode, int number);
// The mode and number a file's name stands for, when it is one of ours.
std::optional<std::pair<Mode, int>> IdentifyLevelFile(const std::filesystem::path& path);

// The order in which the game plays the files of a mode: a level's own number; a boss challenge
// n from the second one on (the counter starts at 2), files 0 and 1 last; unblock challenge n,
// file 0 last.
int PlayOrder(Mode mode, int number);

std::string LevelText(const GamePlay::LevelData& level);
std::string UnblockText(const GamePlay::UnblockCarChallengeData& challenge);

struct LevelFile {
    Mode mode = Mode::Level;
    int number = 0;
    std::filesystem::path path;
    std::optional<GamePlay::LevelData> level;                    // Level, BossChallenge
    std::optional<GamePlay::UnblockCarChallengeData> challenge;  // UnblockChallenge
    std::string error;                                           // why it could not be read

    bool ok() const { return error.empty(); }
};

std::optional<std::string> ReadText(const std::filesystem::path& path);
LevelFile ReadLevelFile(const std::filesystem::path& path, Mode mode, int number);
// Reads a file, telling the mode and number from its name (or from `mode` when given).
LevelFile ReadLevelFileAt(const std::filesystem::path& path, std::optional<Mode> mode = std::nullopt);

// The board as the first pass plays it: regular levels and boss challenges mirrored.
Board PlayedBoard(const LevelFile& file);

}  // namespace levels
