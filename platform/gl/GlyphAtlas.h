#pragma once
// The distance-field glyphs of one font packed into one single-channel picture, added as text
// first needs them. Only the picture's GPU copy is whole: each glyph is kept here just until
// the renderer takes it (TakeNewGlyphs) and writes it into that copy, its one consumer.
#include <cstdint>
#include <unordered_map>
#include <utility>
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
    // A glyph's distance field and where it goes in the picture, whose rows run from v = 0.
    struct NewGlyph {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> rows;  // width × height bytes, the first at v0
    };
    // The glyphs added since the last call, handed over once; the rest of the picture is zero.
    std::vector<NewGlyph> TakeNewGlyphs() { return std::exchange(newGlyphs_, {}); }

private:
    const Font& font_;
    float bakeSize_;
    int padding_;
    int size_;
    std::vector<NewGlyph> newGlyphs_;
    std::unordered_map<char32_t, Entry> entries_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool fullReported_ = false;
};

}  // namespace engine::gl
