#pragma once
// One font file read with stb_truetype (TrueType and OpenType/CFF outlines): metrics for
// layout and distance-field glyphs for drawing. Sizes are em sizes, as the interface's
// fontSize is; every metric comes back in the units of the size asked for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gl {

// Code points of UTF-8 text; a broken byte sequence reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

class Font {
public:
    // None, with `error` set, when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // negative: below the baseline
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    float LineWidth(std::string_view utf8, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    struct Glyph {
        int width = 0, height = 0;      // of the bitmap, pixels
        float left = 0.f, top = 0.f;    // bitmap's top-left corner from the pen, pixels, y up
        std::vector<std::uint8_t> sdf;  // rows from the top; 128 on the outline
    };
    // The glyph as a signed distance field at em size `size`, `padding` pixels of falloff
    // around it. Blank glyphs (space) come back empty.
    Glyph RenderSdf(char32_t codepoint, float size, int padding) const;

private:
    Font() = default;
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> data_;
    std::string name_;
    std::filesystem::path file_;
    // Per em.
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.f, unitsPerEm_ = 1000.f;
};

}  // namespace engine::gl
