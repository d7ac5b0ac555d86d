#pragma once
// Keeps a damaged file instead of deleting it: "prefs.db" becomes "prefs.db.corrupt-20240131-142501"
// (with "-2", "-3", ... if that name is taken), and SQLite's companion files ("-wal", "-shm",
// "-journal") follow it, so that a fresh file of the old name never replays a stale journal.
#include <chrono>
#include <filesystem>
#include <string>
#include <variant>

namespace engine {

struct MovedAside {
    std::filesystem::path to;
};
struct MoveAsideFailed {
    std::string reason;
};

std::variant<MovedAside, MoveAsideFailed> MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace engine
