/*
 * Reads text and JSON from files under one root folder, turning a missing or faulty file into an
 * empty result and a warning. A single load runs from Resolve, which checks the path and picks the
 * file, through ReadFile and, for JSON, on to ParseJson. LoadAll lists a folder itself but ranks
 * extensions in the same order, so both settle on the same file for a name. Nothing is cached:
 * each call goes back to the disk, so an edited file is seen on the next load.
 */
#include "platform/resources/ResourceFolder.h"

#include "platform/core/Log.h"
#include "platform/resources/ResourcePath.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Extensions in the order a bare resource path tries them.
constexpr std::string_view extensions[] = {"", ".json", ".txt"};

// The file's place in `extensions`: 1 for "a.json", 2 for "a.txt". Both "a" and "a.png" give 0, so
// the caller has to tell them apart with has_extension. Case counts: ".JSON" gives 0 too.
int ExtensionRank(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    for (int i = 1; i < static_cast<int>(std::size(extensions)); ++i)
        if (extension == extensions[i]) return i;
    return 0;
}

// A failed query reads as false instead of throwing. Folders are false as well, so a folder "a"
// does not hide "a.json".
bool IsFile(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// An empty file gives an empty string, not none; `problem` is set only when none is returned.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& problem)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of the text.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

ResourceFolder::ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

// A refused path is logged here but a missing file is not, so Exists can test for one quietly and
// LoadText writes its own line.
std::optional<std::filesystem::path> ResourceFolder::Resolve(std::string_view path) const
{
    const auto check = CheckResourcePath(path, false);
    if (!check.relative) {
        Log::Warning("Resource path " + QuoteResourcePath(path) + " refused: " + check.problem);
        return std::nullopt;
    }
    const std::filesystem::path base = root_ / *check.relative;
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool ResourceFolder::Exists(std::string_view path) const { return Resolve(path).has_value(); }

std::optional<std::string> ResourceFolder::LoadText(std::string_view path) const
{
    const auto file = Resolve(path);
    if (!file) {
        // A refused path has been reported by Resolve already.
        if (CheckResourcePath(path, false).relative)
            Log::Warning("Resource not found: " + QuoteResourcePath(path) + " (in " + root_.string() + ")");
        return std::nullopt;
    }
    std::string problem;
    auto text = ReadFile(*file, problem);
    if (!text) Log::Warning("Resource " + file->string() + " " + problem);
    return text;
}

std::optional<Json> ResourceFolder::LoadJson(std::string_view path) const
{
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    try {
        return ParseJson(*text);
    } catch (const JsonError& error) {
        ReportJsonError(path, error);
        return std::nullopt;
    }
}

// LoadRecord reports through this too, so text that does not parse and a record that does not fit
// are logged alike.
void ResourceFolder::ReportJsonError(std::string_view path, const JsonError& error) const
{
    Log::Warning("Resource " + QuoteResourcePath(path) + " (in " + root_.string() + "): " + error.what());
}

std::vector<TextResource> ResourceFolder::LoadAll(std::string_view folder) const
{
    const auto check = CheckResourcePath(folder, true);
    if (!check.relative) {
        Log::Warning("Resource path " + QuoteResourcePath(folder) + " refused: " + check.problem);
        return {};
    }
    const std::filesystem::path directory = root_ / *check.relative;
    std::error_code ec;
    std::filesystem::directory_iterator entries(directory, ec);
    if (ec) {
        Log::Warning("Resource folder not found: " + QuoteResourcePath(folder) + " (in " + root_.string() + ")");
        return {};
    }

    // Resource path -> (extension rank, file): the lowest rank is what LoadText would read.
    const std::string prefix = check.relative->empty() ? std::string() : check.relative->generic_string() + "/";
    // The map's key order becomes the order of the result, whatever order the disk lists the files
    // in.
    std::map<std::string, std::pair<int, std::filesystem::path>> chosen;
    // increment(ec) reports a failed step instead of throwing; the files gathered up to then are
    // still returned.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        if (ec) break;
        const std::filesystem::path& file = entries->path();
        const std::string name = file.filename().string();
        if (name.empty() || name.front() == '.' || !IsFile(file)) continue;
        const int rank = ExtensionRank(file);
        if (rank == 0 && file.has_extension()) continue;  // pictures and other non-text files
        const std::string stem = rank == 0 ? name : file.stem().string();
        // "a.txt" (2), "a.json" (1) and "a" (0) share the key "a". A lower rank replaces the one
        // held, so "a" wins whichever is listed first.
        auto [it, added] = chosen.try_emplace(prefix + stem, rank, file);
        if (!added && rank < it->second.first) it->second = {rank, file};
    }

    std::vector<TextResource> resources;
    resources.reserve(chosen.size());
    for (auto& [path, ranked] : chosen) {
        std::string problem;
        auto text = ReadFile(ranked.second, problem);
        if (!text) {
            Log::Warning("Resource " + ranked.second.string() + " " + problem);
            continue;
        }
        resources.push_back({path, std::move(*text)});
    }
    return resources;
}

}  // namespace engine
