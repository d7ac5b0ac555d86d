#include "platform/device/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"

namespace engine {
namespace {

ScreenCapture::Provider& TheProvider()
{
    static ScreenCapture::Provider provider;
    return provider;
}

}  // namespace

void ScreenCapture::SetProvider(Provider provider) { TheProvider() = std::move(provider); }
bool ScreenCapture::HasProvider() { return static_cast<bool>(TheProvider()); }

std::optional<Image> ScreenCapture::Capture()
{
    if (!TheProvider()) return std::nullopt;
    return TheProvider()();
}

bool ScreenCapture::WritePng(const Image& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("Screen capture has no pixels; nothing written to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screen capture could not be written to " + path);
        return false;
    }
    return true;
}

bool ScreenCapture::SaveToDataFolder(const std::string& fileName)
{
    const auto image = Capture();
    if (!image) {
        Log::Warning("Screenshot " + fileName + " not taken: this run has no screen to capture");
        return false;
    }
    const std::string path = DataFolder::File(fileName).string();
    if (!WritePng(*image, path)) return false;
    Log::Info("Screenshot saved to " + path);
    return true;
}

}  // namespace engine
