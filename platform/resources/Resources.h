#pragma once
// The game's built-in resources, read from the content folder. The folder is the one named by
// the environment variable VQ_CONTENT_DIR when it is set and not empty, else the one given to
// SetRoot at start-up, else "content" under the working folder. The variable is read on every
// call, so a test or tool that sets it takes effect at once.
#include "platform/resources/ResourceFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static constexpr const char* rootVariable = "VQ_CONTENT_DIR";

    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    static ResourceFolder Folder() { return ResourceFolder(Root()); }

    static bool Exists(std::string_view path) { return Folder().Exists(path); }
    static std::optional<std::string> LoadText(std::string_view path) { return Folder().LoadText(path); }
    static std::optional<Json> LoadJson(std::string_view path) { return Folder().LoadJson(path); }
    template <class T>
    static std::optional<T> LoadRecord(std::string_view path)
    {
        return Folder().LoadRecord<T>(path);
    }
    static std::vector<TextResource> LoadAll(std::string_view folder) { return Folder().LoadAll(folder); }
};

}  // namespace engine
