#pragma once
// Captures of the screen as PNG files in the data folder. The renderer provides the pixels;
// a run without one (headless) says so in the log instead.
#include <cstdint>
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
    using Provider = std::function<std::optional<Image>()>;
    static void SetProvider(Provider provider);
    static bool HasProvider();
    static std::optional<Image> Capture();
    // Writes the capture to the data folder under `fileName`; false (with a log line) when there
    // is nothing to capture or the file cannot be written.
    static bool SaveToDataFolder(const std::string& fileName);
    static bool WritePng(const Image& image, const std::string& path);
};

}  // namespace engine
