#pragma once
// Built-in resources read by resource path from one content folder.
//
// A path names a file with or without its extension: "Data/LevelData/Level0" is the first of
// "Data/LevelData/Level0", "Data/LevelData/Level0.json" and "Data/LevelData/Level0.txt" that is
// a file. Paths that could leave the folder are refused (see ResourcePath.h). A resource that is
// missing, unreadable, or for the JSON loads not valid, yields none and logs one line saying what
// and where; nothing throws.
#include "platform/json/Json.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextResource {
    std::string path;  // resource path without the extension: can be passed back to LoadText
    std::string text;
};

class ResourceFolder {
public:
    explicit ResourceFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // True when LoadText would find a file; no log line for a missing one.
    bool Exists(std::string_view path) const;
    // The file a resource path resolves to, if any.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    // The file's bytes, less a leading UTF-8 byte-order mark.
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<Json> LoadJson(std::string_view path) const;

    // A record read as by ReadJson<T>; a fault logs "<path>: <member path>: <problem>".
    template <class T>
    std::optional<T> LoadRecord(std::string_view path) const;

    // Every text resource directly inside a folder (files ending .json or .txt, or with no
    // extension; hidden files and sub-folders are skipped), sorted by resource path in byte
    // order, so "Theme10" comes before "Theme2". Where "a" and "a.json" both exist, the one
    // LoadText("…/a") reads is listed. A missing folder gives an empty list and one log line.
    std::vector<TextResource> LoadAll(std::string_view folder) const;

private:
    void ReportJsonError(std::string_view path, const JsonError& error) const;

    std::filesystem::path root_;
};

template <class T>
std::optional<T> ResourceFolder::LoadRecord(std::string_view path) const
{
    auto json = LoadJson(path);
    if (!json) return std::nullopt;
    try {
        return FromJson<T>(*json);
    } catch (const JsonError& error) {
        ReportJsonError(path, error);
        return std::nullopt;
    }
}

}  // namespace engine
