#pragma once
// A picture in RGBA8, as loaded from content or generated in code.
//
// Rows are stored from the bottom of the picture up: pixel (0, 0) is the bottom-left corner and
// sits at uv (0, 0), which is also the order a GL upload expects. Files, which list their rows
// from the top, are turned over when loaded.
//
// A texture is made once and then shared read-only (TextureRef). One painted in code or read
// from a file keeps its pixels only while they are wanted: a painted one is painted when first
// asked for; both let them go once the GPU holds a copy (ReleasePixels) and make them again
// should a new copy be needed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture;
using TextureRef = std::shared_ptr<const Texture>;

class Texture {
public:
    // `rgba` holds width × height × 4 bytes; anything else is refused with std::invalid_argument.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // A picture whose pixels `paint` makes (width × height × 4 bytes) on the first ask, on the
    // main thread; it may be called again after ReleasePixels, so it must give the same picture.
    using Painter = std::function<std::vector<std::uint8_t>()>;
    static Texture Painted(std::string name, int width, int height, Painter paint);

    // A picture file (PNG, JPEG, BMP, TGA); none, with one log line, when it is missing or its
    // header is no picture's. The pixels are read when first wanted, and again after they were
    // let go; a file that has gone or broken by then reads as transparent, with one log line.
    static TextureRef Load(const std::filesystem::path& file, std::string name = {});
    // An encoded picture already in memory; `name` is used in the log line if it fails.
    static TextureRef Decode(std::span<const std::uint8_t> bytes, std::string name);
    // Pictures whose header claims more pixels are refused before they are unpacked: a few
    // kilobytes from the web can claim gigabytes.
    static constexpr long long kMaxPixels = 4096LL * 4096;

    // Pictures made in code. `pixel(x, y)` gives linear RGBA in 0..1, y counted from the bottom.
    static Texture Generate(std::string name, int width, int height, const std::function<Vec4(int x, int y)>& pixel);
    static Texture Solid(std::string name, const Vec4& color, int width = 1, int height = 1);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const std::uint8_t> pixels() const;
    // Lets go of the pixels of a painted picture or one read from a file (none other: they
    // could not be had again).
    void ReleasePixels() const;
    bool holdsPixels() const { return !pixels_.empty(); }
    // RGBA in 0..1; coordinates outside the picture are clamped to its edge.
    Vec4 GetPixel(int x, int y) const;

    // Sampling, set before the texture is shared.
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;

private:
    struct Later {};
    Texture(Later, std::string name, int width, int height, Painter paint);

    std::string name_;
    int width_ = 0, height_ = 0;
    Painter paint_;
    // Painted on demand behind a const face: the picture itself never changes.
    mutable std::vector<std::uint8_t> pixels_;
};

// One colour channel in 0..1 as a byte, rounded.
std::uint8_t ToByte(float channel);

}  // namespace engine
