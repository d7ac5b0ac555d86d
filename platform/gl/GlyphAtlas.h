#pragma once
// The distance-field glyphs of one font packed into one single-channel picture, added as text
// first needs them. The picture is plain memory; the renderer uploads it when `version` moves.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/Font.h"

namespace engine::gl {

class GlyphAtlas {
public:
    explicit GlyphAtlas(const Font& font, float bakeSize = 48.f, int padding = 6, int size = 1024);

    struct Entry {
        bool blank = true;                     // nothing to draw (a space)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top row
        float left = 0, top = 0;               // from the pen, at bake size, y up
        float width = 0, height = 0;           // at bake size
    };
    // Made on first use. None when the atlas is full (logged once).
    const Entry* Find(char32_t codepoint);

    const Font& font() const { return font_; }
    float bakeSize() const { return bakeSize_; }
    // Pixels of distance field around each glyph at bake size: the reach of outlines.
    int padding() const { return padding_; }
    int size() const { return size_; }
    // Rows from v = 0 (row 0 is the first stored, the top of the first glyphs).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Grows whenever a glyph is added.
    int version() const { return version_; }

private:
    const Font& font_;
    float bakeSize_;
    int padding_;
    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Entry> entries_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int version_ = 0;
    bool fullReported_ = false;
};

}  // namespace engine::gl
