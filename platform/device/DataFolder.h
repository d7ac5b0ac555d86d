#pragma once
// Where the game keeps what it writes: the key-value store, the log, screenshots, the icon cache.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // An explicit folder wins; otherwise $XDG_DATA_HOME/vornique, else ~/.local/share/vornique.
    static std::filesystem::path Resolve(const std::optional<std::string>& explicitFolder);
    // Creates the folder when missing; returns false (with a log line) when it cannot.
    static bool Use(const std::filesystem::path& folder);
    static const std::filesystem::path& Current();
    static std::filesystem::path File(const std::string& name) { return Current() / name; }
};

}  // namespace engine
