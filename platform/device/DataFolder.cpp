/*
 * Picks the folder for the game's files and remembers it for the whole process. Resolve only works
 * out a path; Use creates it and makes it current. Until a Use succeeds, Current answers with a
 * folder under the system's temporary directory.
 */
#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::filesystem::path& CurrentFolder()
{
    static std::filesystem::path folder = std::filesystem::temp_directory_path() / "vornique";
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& explicitFolder)
{
    // An empty string counts as not given, as it does for both environment variables below.
    if (explicitFolder && !explicitFolder->empty()) return *explicitFolder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vornique";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vornique";
    return std::filesystem::temp_directory_path() / "vornique";
}

bool DataFolder::Use(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("Data folder cannot be created: " + folder.string() + " (" + error.message() + ")");
        return false;
    }
    // Reached only on success, so a failed Use leaves the earlier folder current.
    CurrentFolder() = folder;
    return true;
}

const std::filesystem::path& DataFolder::Current() { return CurrentFolder(); }

}  // namespace engine
