#include "platform/render/Texture.h"

// stb_image lives here and only here, with internal linkage, so no other library that embeds
// it can clash with ours; code that needs to decode a picture calls Texture::Decode. Files are
// read by Texture::Load itself, so its log lines can name the file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba))
{
    if (width <= 0 || height <= 0 || pixels_.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::invalid_argument("Texture " + name_ + ": " + std::to_string(pixels_.size()) + " bytes do not make " +
                                    std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
}

Texture::Texture(Later, std::string name, int width, int height, Painter paint)
    : name_(std::move(name)), width_(width), height_(height), paint_(std::move(paint))
{
    if (width <= 0 || height <= 0 || !paint_)
        throw std::invalid_argument("Texture " + name_ + ": nothing paints " + std::to_string(width) + " x " +
                                    std::to_string(height) + " RGBA pixels");
}

Texture Texture::Painted(std::string name, int width, int height, Painter paint)
{
    return Texture(Later{}, std::move(name), width, height, std::move(paint));
}

std::span<const std::uint8_t> Texture::pixels() const
{
    if (pixels_.empty() && paint_) {
        pixels_ = paint_();
        const std::size_t want = std::size_t(width_) * std::size_t(height_) * 4;
        if (pixels_.size() != want) {
            // Transparent rather than a read past the end; the fault is in the painter.
            Log::Error("Texture " + name_ + " was painted with " + std::to_string(pixels_.size()) + " bytes, not " +
                       std::to_string(want));
            pixels_.assign(want, 0);
        }
    }
    return pixels_;
}

void Texture::ReleasePixels() const
{
    if (paint_) std::vector<std::uint8_t>().swap(pixels_);
}

namespace {

// A picture's size as stb read it from its header; false, with one line naming `where`, when
// there was no picture or one too large to unpack.
bool AcceptSize(bool found, const std::string& where, int width, int height)
{
    if (!found) {
        Log::Error("Texture " + where + " could not be decoded: " + stbi_failure_reason());
        return false;
    }
    if (static_cast<long long>(width) * height > Texture::kMaxPixels) {
        Log::Error("Texture " + where + " could not be decoded: it is " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels, more than " + std::to_string(Texture::kMaxPixels) + " in all");
        return false;
    }
    return true;
}

bool PictureSize(std::span<const std::uint8_t> bytes, const std::string& where, int& width, int& height)
{
    if (bytes.size() > std::size_t{INT_MAX}) {
        Log::Error("Texture " + where + " could not be decoded: too large");
        return false;
    }
    int channels = 0;
    const bool found = stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels);
    return AcceptSize(found, where, width, height);
}

// The same from a file, reading only as much of it as the header takes.
bool FilePictureSize(const std::filesystem::path& file, int& width, int& height)
{
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Texture not found: " + file.string());
        return false;
    }
    const stbi_io_callbacks io{
        [](void* user, char* data, int size) {
            auto& stream = *static_cast<std::ifstream*>(user);
            stream.read(data, size);
            return static_cast<int>(stream.gcount());
        },
        [](void* user, int n) { static_cast<std::ifstream*>(user)->seekg(n, std::ios::cur); },
        [](void* user) { return static_cast<std::ifstream*>(user)->eof() ? 1 : 0; }};
    int channels = 0;
    const bool found = stbi_info_from_callbacks(&io, &in, &width, &height, &channels);
    if (in.bad()) {
        Log::Error("Texture " + file.string() + " could not be read");
        return false;
    }
    return AcceptSize(found, file.string(), width, height);
}

// `where` names the source in the log line; `name` is the texture's own name.
std::shared_ptr<Texture> DecodeNamed(std::span<const std::uint8_t> bytes, const std::string& where, std::string name)
{
    int width = 0, height = 0, channels = 0;
    if (!PictureSize(bytes, where, width, height)) return nullptr;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        Log::Error("Texture " + where + " could not be decoded: " + stbi_failure_reason());
        return nullptr;
    }
    // Files list rows from the top; ours start at the bottom.
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> pixels(row * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(decoded + row * std::size_t(height - 1 - y), row, pixels.begin() + std::ptrdiff_t(row * std::size_t(y)));
    stbi_image_free(decoded);
    return std::make_shared<Texture>(std::move(name), width, height, std::move(pixels));
}

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::filesystem::path& file)
{
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Texture not found: " + file.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Log::Error("Texture " + file.string() + " could not be read");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

TextureRef Texture::Decode(std::span<const std::uint8_t> bytes, std::string name)
{
    const std::string where = name;
    return DecodeNamed(bytes, where, std::move(name));
}

TextureRef Texture::Load(const std::filesystem::path& file, std::string name)
{
    if (name.empty()) name = file.stem().string();
    // Only the header now: the pixels are read when first wanted (a screen may load pictures it
    // never shows), let go once uploaded, and read again should they be wanted back.
    int width = 0, height = 0;
    if (!FilePictureSize(file, width, height)) return nullptr;
    // A file that has gone, broken or changed since gives a transparent picture of the same
    // size, and one line.
    return std::make_shared<Texture>(Painted(std::move(name), width, height, [file, width, height] {
        if (const auto again = ReadPictureFile(file))
            if (const auto decoded = DecodeNamed(*again, file.string(), {})) {
                if (decoded->width_ == width && decoded->height_ == height) return std::move(decoded->pixels_);
                Log::Error("Texture " + file.string() + " changed size since it was read; shown transparent");
            }
        return std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 0);
    }));
}

Texture Texture::Generate(std::string name, int width, int height, const std::function<Vec4(int x, int y)>& pixel)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vec4 c = pixel(x, y);
            rgba.insert(rgba.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        }
    return Texture(std::move(name), width, height, std::move(rgba));
}

Texture Texture::Solid(std::string name, const Vec4& color, int width, int height)
{
    return Generate(std::move(name), width, height, [&](int, int) { return color; });
}

Vec4 Texture::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    const auto rgba = pixels();
    return Vec4{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]} / 255.f;
}

}  // namespace engine
