#pragma once
// Captures of the screen as PNG files in the data folder's own "screenshots" folder. The renderer
// provides the pixels; a run without one (headless) says so in the log instead.
//
// A screenshot never replaces a file: not the store, not the log, not an earlier screenshot. Its
// name is a plain file name ending in ".png" (so never one of the game's own files), the folder
// is the screenshots folder itself (not a link to elsewhere), and a name already taken gets a
// number: "board.png", then "board-2.png", "board-3.png", ...
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

class ScreenCapture {
public:
    static constexpr const char* folderName = "screenshots";
    static constexpr std::size_t kMaxNameBytes = 120;

    using Provider = std::function<std::optional<Image>()>;
    static void SetProvider(Provider provider);
    static bool HasProvider();
    static std::optional<Image> Capture();

    // Why a name cannot be a screenshot's ("must end in .png", ...); empty when it can.
    static std::string ProblemWithName(const std::string& fileName);
    // The folder screenshots go to, inside the current data folder.
    static std::filesystem::path Folder();
    // Writes the capture to the screenshots folder under `fileName`, or the next free numbered
    // name; the file written, or none (with a log line) when there is nothing to capture, the name
    // is refused or nothing can be written.
    static std::optional<std::filesystem::path> SaveToDataFolder(const std::string& fileName);
    // Writes a PNG to a path the caller chose (the render tool's --out), replacing what is there.
    static bool WritePng(const Image& image, const std::string& path);
};

}  // namespace engine
