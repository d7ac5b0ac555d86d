/*
 * Renames a file and its companions to a free, time-stamped name in the same folder. A name is
 * picked first, then the main file moves, then each companion that exists; if a companion cannot
 * move, the earlier renames are undone. Rename errors come back as a reason text instead of being
 * thrown.
 */
#include "platform/prefs/MoveAside.h"

#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Stamp(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix)
{
    return std::filesystem::path(file.native() + suffix);
}

// The links themselves are checked, not their targets, so a dangling link also counts as taken. A
// leftover companion blocks a name too: the rename would replace it, or it would end up beside a
// database it does not belong to.
bool NameTaken(const std::filesystem::path& target)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return true;
    for (const char* suffix : companionSuffixes)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(target, suffix), ec))) return true;
    return false;
}

}  // namespace

std::variant<MovedAside, MoveAsideFailed> MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now)
{
    const std::string base = file.native() + ".corrupt-" + Stamp(now);
    std::filesystem::path target = base;
    for (int n = 2; NameTaken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return MoveAsideFailed{ec.message()};

    for (const char* suffix : companionSuffixes) {
        const auto companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
        std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            // Put everything back: the file must not stay apart from its journal.
            const std::string reason = "cannot move " + companion.filename().string() + ": " + ec.message();
            // Only suffixes before the failing one can have moved, so the loop stops there;
            // comparing pointers works because both come from the same array. Companions that
            // never existed just fail to rename, which is ignored.
            for (const char* moved : companionSuffixes) {
                if (moved == suffix) break;
                std::filesystem::rename(WithSuffix(target, moved), WithSuffix(file, moved), ec);
            }
            std::filesystem::rename(target, file, ec);
            return MoveAsideFailed{reason};
        }
    }
    return MovedAside{target};
}

}  // namespace engine
