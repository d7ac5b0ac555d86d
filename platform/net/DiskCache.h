#pragma once
// A folder of cached downloads under the data folder, holding at most a given number of
// files: writing one more removes the least recently used (the oldest modification time;
// reading a file through the cache counts as using it).
//
// Folder and file names pass through SafeFileName, so no name can leave the folder, and a file
// is written beside its final name and then renamed over it: a crash never leaves half a file
// under the real name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

class DiskCache {
public:
    // `folderName` is one folder name inside `root` (the data folder for the game).
    DiskCache(const std::filesystem::path& root, const std::string& folderName, std::size_t maxFiles);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path FileFor(const std::string& name) const;
    bool Has(const std::string& name) const;

    // The bytes of the cached file, none when it is missing or cannot be read.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const;
    // False, with one log line, when the file cannot be written; an older copy then stays.
    bool Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    void Remove(const std::string& name) const;

    // Files in the folder, downloads being written not counted.
    std::size_t FileCount() const;

private:
    void Evict(const std::filesystem::path& keep) const;

    std::filesystem::path folder_;
    std::size_t maxFiles_;
};

}  // namespace engine::net
