/*
 * Packs glyphs into a square picture from the top shelf down and remembers where each one went.
 * Find answers from entries_ or bakes the glyph, places it, queues its rows for upload and stores
 * its texture coordinates.
 */
#include "platform/gl/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine::gl {

GlyphAtlas::GlyphAtlas(const Font& font, float bakeSize, int padding, int size)
    : font_(font), bakeSize_(bakeSize), padding_(padding), size_(size)
{}

const GlyphAtlas::Entry* GlyphAtlas::Find(char32_t codepoint)
{
    // The pointer stays good as the map grows, since unordered_map does not move its elements on a
    // rehash.
    if (auto found = entries_.find(codepoint); found != entries_.end()) return &found->second;
    const Font::Glyph glyph = font_.RenderSdf(codepoint, bakeSize_, padding_);
    Entry entry;
    // Blank glyphs are stored too, so a space is rendered once and takes no room.
    if (glyph.width == 0 || glyph.height == 0) return &entries_.emplace(codepoint, entry).first->second;

    // Shelves: left to right, a new shelf below when the row is full.
    if (shelfX_ + glyph.width + 1 > size_) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    // The extra pixels keep a gap of one around each glyph, so filtering does not pick up a
    // neighbour. A shelf at y = 1 whose tallest glyph is 60 puts the next at 62.
    if (shelfY_ + glyph.height + 1 > size_ || glyph.width + 2 > size_) {
        if (!fullReported_) Log::Warning("Text: the glyph atlas of " + font_.name() + " is full; some letters are left out");
        fullReported_ = true;
        return nullptr;
    }
    const int x = shelfX_, y = shelfY_;
    newGlyphs_.push_back({x, y, glyph.width, glyph.height,
                          std::vector<std::uint8_t>(glyph.sdf.begin(), glyph.sdf.begin() + glyph.width * glyph.height)});
    shelfX_ += glyph.width + 1;
    shelfHeight_ = std::max(shelfHeight_, glyph.height);

    const float s = float(size_);
    entry.blank = false;
    entry.u0 = float(x) / s;
    entry.u1 = float(x + glyph.width) / s;
    entry.v0 = float(y) / s;
    entry.v1 = float(y + glyph.height) / s;
    entry.left = glyph.left;
    entry.top = glyph.top;
    entry.width = float(glyph.width);
    entry.height = float(glyph.height);
    return &entries_.emplace(codepoint, entry).first->second;
}

}  // namespace engine::gl
