/*
 * Turns a level file into a checked record in two stages: bytes from disk to text, then text to
 * record. Both record kinds share the Read template, which parses and then calls the check passed
 * to it. The Read functions return a fault as text, while the Parse functions throw it with the
 * file's name in front.
 */
#include "level/LevelFile.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "level/LevelBounds.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"

namespace GamePlay {
namespace {

template <class Record>
std::string Read(std::string_view text, Record& out, std::string (*check)(const Record&))
{
    // Repeated here because a text need not have come through ReadLevelFileText; it is refused
    // before any parsing.
    if (text.size() > Bounds::kMaxFileBytes)
        return "too large: " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(Bounds::kMaxFileBytes) +
               " a level file may hold";
    try {
        // When parsing throws, `out` keeps its old value; when the check fails, it already holds
        // the refused record.
        out = engine::ReadJson<Record>(text);
    } catch (const engine::JsonError& e) {
        return std::string("not a valid record: ") + e.what();
    }
    return check(out);
}

template <class Record>
Record Parse(const std::string& text, const std::string& file, std::string (*check)(const Record&))
{
    Record record;
    if (std::string fault = Read(text, record, check); !fault.empty())
        throw std::runtime_error("Level file " + file + ": " + fault);
    return record;
}

}  // namespace

std::optional<std::string> ReadLevelFileText(const std::filesystem::path& file, std::string& problem)
{
    std::error_code ec;
    // Asked first because some platforms let a folder be opened as a stream. With an error code
    // the call does not throw, and a path it cannot examine goes on to the open below.
    if (std::filesystem::is_directory(file, ec)) {
        problem = "is a folder, not a level file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // Read one byte past the bound, so that a longer file (or a device that never ends) is told apart.
    std::string text(Bounds::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, so only the bad flag means a
    // real read error.
    if (in.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // Cuts off the zero filling; a size still above the bound means the extra byte was read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > Bounds::kMaxFileBytes) {
        problem = "is larger than the " + std::to_string(Bounds::kMaxFileBytes) + " bytes a level file may hold";
        return std::nullopt;
    }
    return text;
}

std::string ReadLevelText(std::string_view text, LevelData& out) { return Read(text, out, &CheckLevelData); }

std::string ReadUnblockText(std::string_view text, UnblockCarChallengeData& out)
{
    return Read(text, out, &CheckUnblockChallenge);
}

LevelData ParseLevelData(const std::string& text, const std::string& file) { return Parse(text, file, &CheckLevelData); }

UnblockCarChallengeData ParseUnblockChallenge(const std::string& text, const std::string& file)
{
    return Parse(text, file, &CheckUnblockChallenge);
}

}  // namespace GamePlay
