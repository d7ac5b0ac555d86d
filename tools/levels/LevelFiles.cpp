/*
 * Ties a mode and number to a file path and back, turns level records into text, and reads files
 * into a LevelFile. Writing runs from a record through ToJson to Lines; reading runs through the
 * GamePlay text reader and then the parser for the mode. ReadLevelFileAt settles mode and number
 * from the name and hands over to ReadLevelFile. Failures come back as text in LevelFile::error,
 * so callers check ok() before they pass the result to PlayedBoard.
 */
#include "tools/levels/LevelFiles.h"

#include <cctype>

#include "level/LevelFile.h"
#include "platform/json/JsonWrite.h"
#include "tools/levels/BoardBuild.h"

namespace levels {
namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// One member per line; a list of objects one element per line.
std::string Lines(const engine::Json& record)
{
    std::string text = "{\n";
    // Counts the members still to write, so the last one gets no comma.
    std::size_t left = record.size();
    for (auto it = record.begin(); it != record.end(); ++it) {
        text += "  " + engine::DumpJson(engine::Json(it.key())) + ": ";
        const auto& value = it.value();
        // The first element decides the layout for the whole list; empty lists and lists of plain
        // values stay on one line.
        if (value.is_array() && !value.empty() && value.front().is_object()) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                text += "    " + engine::DumpJson(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += engine::DumpJson(value);
        }
        text += --left > 0 ? ",\n" : "\n";
    }
    return text + "}\n";
}

}  // namespace

std::string_view ModeName(Mode mode)
{
    switch (mode) {
    case Mode::Level: return "Level";
    case Mode::BossChallenge: return "BossChallenge";
    case Mode::UnblockChallenge: return "UnblockChallenge";
    }
    return "Level";
}

std::optional<Mode> ModeNamed(std::string_view name)
{
    const std::string lower = Lower(name);
    if (lower == "level") return Mode::Level;
    if (lower == "bosschallenge" || lower == "boss") return Mode::BossChallenge;
    if (lower == "unblockchallenge" || lower == "unblock") return Mode::UnblockChallenge;
    return std::nullopt;
}

// One past the highest file number, as numbering starts at 0: levels run 0 to 574, the other modes
// 0 to 529.
int FileCount(Mode mode) { return mode == Mode::Level ? 575 : 530; }

std::filesystem::path LevelFilePath(const std::filesystem::path& content, Mode mode, int number)
{
    const std::string name(ModeName(mode));
    return content / "Data" / (name + "Data") / (name + std::to_string(number) + ".json");
}

std::optional<std::pair<Mode, int>> IdentifyLevelFile(const std::filesystem::path& path)
{
    const std::string stem = path.stem().string();
    for (Mode mode : kModes) {
        const std::string name(ModeName(mode));
        if (stem.size() <= name.size() || stem.compare(0, name.size(), name) != 0) continue;
        const std::string digits = stem.substr(name.size());
        // A leading zero is refused, so each number has one spelling: Level0 and Level7 pass,
        // Level07 does not.
        if (digits.find_first_not_of("0123456789") != std::string::npos || (digits.size() > 1 && digits[0] == '0')) continue;
        // Four digits at most keep stoi within int; the number is not held against FileCount.
        if (digits.size() > 4) continue;
        return std::pair{mode, std::stoi(digits)};
    }
    return std::nullopt;
}

int PlayOrder(Mode mode, int number)
{
    switch (mode) {
    case Mode::Level: return number;
    // Files 0 and 1 follow 529 as orders 530 and 531, so boss orders run from 2 to 531.
    case Mode::BossChallenge: return number >= 2 ? number : number + FileCount(mode);
    case Mode::UnblockChallenge: return number == 0 ? FileCount(mode) : number;
    }
    return number;
}

std::string LevelText(const GamePlay::LevelData& level) { return Lines(engine::ToJson(level)); }
std::string UnblockText(const GamePlay::UnblockCarChallengeData& challenge) { return Lines(engine::ToJson(challenge)); }

std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    std::string problem;
    return GamePlay::ReadLevelFileText(path, problem);
}

LevelFile ReadLevelFile(const std::filesystem::path& path, Mode mode, int number)
{
    LevelFile file;
    file.mode = mode;
    file.number = number;
    file.path = path;
    std::string problem;
    const auto text = GamePlay::ReadLevelFileText(path, problem);
    if (!text) {
        file.error = problem;
        return file;
    }
    // The game's own reading: the same records, checked against the same bounds.
    std::string fault;
    // emplace puts an empty record in place for the parser to fill; an empty fault means success.
    if (mode == Mode::UnblockChallenge) fault = GamePlay::ReadUnblockText(*text, file.challenge.emplace());
    else fault = GamePlay::ReadLevelText(*text, file.level.emplace());
    if (!fault.empty()) {
        file.error = "not a level file: " + fault;
        // A failed parse may leave a half-filled record, so a file with an error carries none.
        file.level.reset();
        file.challenge.reset();
    }
    return file;
}

LevelFile ReadLevelFileAt(const std::filesystem::path& path, std::optional<Mode> mode)
{
    const auto identity = IdentifyLevelFile(path);
    if (!identity && !mode) {
        LevelFile file;
        file.path = path;
        file.error = "the name tells no mode: expected Level<n>, BossChallenge<n> or UnblockChallenge<n>";
        return file;
    }
    // A given mode wins over the one in the name, while the number still comes from the name, or
    // is -1 when the name does not match.
    return ReadLevelFile(path, mode ? *mode : identity->first, identity ? identity->second : -1);
}

Board PlayedBoard(const LevelFile& file)
{
    // The record present decides, not file.mode; without a challenge, the level must be set.
    if (file.challenge) return BoardFromUnblock(*file.challenge);
    return BoardFromLevel(*file.level, Rotation::Mirrored);
}

}  // namespace levels
