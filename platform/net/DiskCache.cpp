/*
 * Keeps downloads as plain files in one folder, with no index in memory: presence, age and count
 * are read from the file system at each call. A write goes to a part file, is renamed into place
 * and then triggers the eviction of the files with the oldest modification times. Reading
 * refreshes that time, which is what makes the order one of use. File system errors are taken as
 * error codes and end in a plain result, some with a log line.
 */
#include "platform/net/DiskCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/SafeFileName.h"

namespace engine::net {
namespace {

namespace fs = std::filesystem;

// Marks a file still being written; such files are neither counted nor evicted.
constexpr const char* kPartSuffix = ".download";

bool IsPart(const fs::path& file) { return file.filename().string().ends_with(kPartSuffix); }

}  // namespace

// The limit is at least 1, because the file just written is kept in any case.
DiskCache::DiskCache(const fs::path& root, const std::string& folderName, std::size_t maxFiles)
    : folder_(root / SafeFileName(folderName)), maxFiles_(std::max<std::size_t>(maxFiles, 1))
{}

fs::path DiskCache::FileFor(const std::string& name) const { return folder_ / SafeFileName(name); }

// Asking does not refresh the modification time, so it does not count as a use.
bool DiskCache::Has(const std::string& name) const
{
    std::error_code error;
    return fs::is_regular_file(FileFor(name), error);
}

std::optional<std::vector<std::uint8_t>> DiskCache::Read(const std::string& name) const
{
    const fs::path file = FileFor(name);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that vanished or was locked after the check above shows up here, and is not passed
    // off as an empty one.
    if (!in.is_open() || in.bad()) {
        Log::Error("Cached file " + file.string() + " cannot be read");
        return std::nullopt;
    }
    fs::last_write_time(file, fs::file_time_type::clock::now(), error);  // now the most recently used
    return bytes;
}

bool DiskCache::Write(const std::string& name, std::span<const std::uint8_t> bytes) const
{
    const fs::path file = FileFor(name);
    fs::path part = file;
    // Appends to the file name itself, "a.png" becoming "a.png.download", so both files share a
    // folder and the rename need not move data between volumes.
    part += kPartSuffix;
    std::error_code error;
    fs::create_directories(folder_, error);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so a full disk is noticed by the test below and the
        // incomplete file is not renamed.
        out.close();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) fs::rename(part, file, error);
    if (error) {
        Log::Error("Cached file " + file.string() + " cannot be written (" + error.message() + ")");
        // The message has been logged by now, so error can be reused; a failed removal is ignored.
        fs::remove(part, error);
        return false;
    }
    Evict(file);
    return true;
}

// Removing a file that does not exist is no error and is not logged.
void DiskCache::Remove(const std::string& name) const
{
    std::error_code error;
    fs::remove(FileFor(name), error);
}

std::size_t DiskCache::FileCount() const
{
    std::size_t count = 0;
    std::error_code error;
    // A missing folder gives an empty iteration and thus a count of 0.
    for (const auto& entry : fs::directory_iterator(folder_, error))
        if (entry.is_regular_file(error) && !IsPart(entry.path())) ++count;
    return count;
}

void DiskCache::Evict(const fs::path& keep) const
{
    struct Entry {
        fs::file_time_type written;
        fs::path file;
    };
    std::vector<Entry> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        // The file just written is left out of the candidates, so even a clock that runs backwards
        // cannot make it the victim.
        if (!entry.is_regular_file(error) || IsPart(entry.path()) || entry.path() == keep) continue;
        files.push_back({entry.last_write_time(error), entry.path()});
    }
    if (error) {
        Log::Warning("Cache folder " + folder_.string() + " cannot be listed (" + error.message() + ")");
        return;
    }
    // With maxFiles_ 3 and three other files, total is 4 and the single oldest file goes.
    const std::size_t total = files.size() + 1;  // with the one just written
    if (total <= maxFiles_) return;
    // Equal times are ordered by path, so the choice does not depend on the order of the directory
    // listing.
    std::sort(files.begin(), files.end(),
              [](const Entry& a, const Entry& b) { return a.written != b.written ? a.written < b.written : a.file < b.file; });
    for (std::size_t i = 0; i < total - maxFiles_ && i < files.size(); ++i) fs::remove(files[i].file, error);
}

}  // namespace engine::net
