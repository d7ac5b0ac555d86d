/*
 * Reads a font through stb_truetype, measures text and bakes signed distance fields. Load keeps
 * the file's bytes in the Font, because stb's font info points into them, and stores the vertical
 * metrics for a size of 1. LineWidth decodes UTF-8 and adds up advances and kerning. RenderSdf
 * rasterises a glyph at four times the size, measures the distance to each side of its edge, and
 * averages that down to output pixels.
 */
#include "platform/gl/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::gl {

// stb's handle points into the Font's data_, so that buffer must not change or move while the
// handle is in use.
struct Font::Info {
    stbtt_fontinfo font;
};

// Decoding does not stop at bad input: a byte that starts no complete sequence becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            // The lead byte's high bits give the number of bytes that follow, and its low bits
            // begin the code point: 0xC3 0xA9 starts with 3, then (3 << 6) | 0x29 gives 0xE9.
            if ((c >> 5) == 0x6) extra = 1, cp = c & 0x1fu;
            else if ((c >> 4) == 0xe) extra = 2, cp = c & 0x0fu;
            else if ((c >> 3) == 0x1e) extra = 3, cp = c & 0x07u;
            else extra = 99;
        }
        // 99 marks a byte that cannot lead. The length test refuses a sequence cut off by the end
        // of the text before the loop reads past it.
        bool ok = extra == 0 || (extra < 99 && i + extra < n);
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xc0) == 0x80;
            cp = (cp << 6) | (next & 0x3fu);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Only one byte is skipped, so 0xC3 followed by "A" gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Defined here, where Info is complete, because deleting it through a unique_ptr needs the full
// type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.empty() || offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
        error = file.string() + " is not a font stb_truetype can read";
        return nullptr;
    }
    font->file_ = file;
    font->name_ = file.stem().string();
    // Turns font units into fractions of the em: at 2048 units per em, an ascent of 1536 is stored
    // as 0.75.
    const float em = stbtt_ScaleForMappingEmToPixels(&font->info_->font, 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info_->font, &ascent, &descent, &gap);
    font->ascent_ = float(ascent) * em;
    font->descent_ = float(descent) * em;
    font->lineGap_ = float(gap) * em;
    font->unitsPerEm_ = em > 0.f ? 1.f / em : 1000.f;
    return font;
}

// Index 0 is the font's missing-character glyph, so it means not found.
bool Font::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0; }

float Font::Advance(char32_t codepoint, float size) const
{
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &bearing);
    // At 2048 units per em, an advance of 1024 at size 32 is 16.
    return float(advance) / unitsPerEm_ * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const
{
    return float(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) / unitsPerEm_ *
           size;
}

float Font::LineWidth(std::string_view utf8, float size) const
{
    float width = 0.f;
    char32_t previous = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        // 0 stands for no previous character, so the first one gets no kerning.
        if (previous) width += Kerning(previous, c, size);
        width += Advance(c, size);
        previous = c;
    }
    return width;
}

namespace {

// Squared distances to the nearest marked sample along one line (Felzenszwalb and Huttenlocher):
// `f` holds 0 for marked samples and a large number elsewhere.
void DistanceTransform1d(std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z)
{
    // Each sample q stands for a parabola (x - q)² + f[q]. The first loop keeps those that form
    // the lower envelope, with their centres in v and the points where they take over in z; the
    // second reads the envelope off. f must not be empty, and z needs one entry more than f.
    const int n = static_cast<int>(f.size());
    constexpr float kInf = 1e20f;
    int k = 0;
    v[0] = 0;
    z[0] = -kInf;
    z[1] = kInf;
    for (int q = 1; q < n; ++q) {
        auto at = [&](int i) { return static_cast<std::size_t>(i); };
        // Where the parabola of q crosses the last one kept. With f = 0 at samples 0 and 4, s = 16
        // / 8 = 2, halfway between.
        float s = ((f[at(q)] + float(q * q)) - (f[at(v[at(k)])] + float(v[at(k)] * v[at(k)]))) / float(2 * q - 2 * v[at(k)]);
        // A crossing at or before the point where the last parabola takes over means it is lowest
        // nowhere, so it is dropped. The divisor is at least 2 and f about 1e20 at most, so s
        // stays above z[0] and k cannot fall below 0.
        while (s <= z[at(k)]) {
            --k;
            s = ((f[at(q)] + float(q * q)) - (f[at(v[at(k)])] + float(v[at(k)] * v[at(k)]))) / float(2 * q - 2 * v[at(k)]);
        }
        ++k;
        v[at(k)] = q;
        z[at(k)] = s;
        z[at(k + 1)] = kInf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        auto at = [&](int i) { return static_cast<std::size_t>(i); };
        while (z[at(k + 1)] < float(q)) ++k;
        const float dq = float(q - v[at(k)]);
        d[at(q)] = dq * dq + f[at(v[at(k)])];
    }
}

// Distance from every sample to the nearest one where `marked` holds, in samples.
std::vector<float> DistanceTo(const std::vector<bool>& marked, int width, int height)
{
    // Large but finite: with infinity, the crossing formula would subtract infinity from infinity
    // and give NaN.
    constexpr float kFar = 1e20f;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<float> grid(w * h);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = marked[i] ? 0.f : kFar;
    const std::size_t longest = std::max(w, h);
    std::vector<float> f(longest), d(longest), z(longest + 1);
    std::vector<int> v(longest);
    // Squared distances can be worked out one axis at a time, so the root waits for the second
    // pass. For a mark 3 columns and 4 rows away, the columns give 16 and the rows make it 9 + 16
    // = 25, so the distance is 5.
    for (std::size_t x = 0; x < w; ++x) {
        f.resize(h), d.resize(h);
        for (std::size_t y = 0; y < h; ++y) f[y] = grid[y * w + x];
        DistanceTransform1d(f, d, v, z);
        for (std::size_t y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    for (std::size_t y = 0; y < h; ++y) {
        f.resize(w), d.resize(w);
        for (std::size_t x = 0; x < w; ++x) f[x] = grid[y * w + x];
        DistanceTransform1d(f, d, v, z);
        for (std::size_t x = 0; x < w; ++x) grid[y * w + x] = std::sqrt(d[x]);
    }
    return grid;
}

}  // namespace

Font::Glyph Font::RenderSdf(char32_t codepoint, float size, int padding) const
{
    // stb_truetype's own distance fields skip the cubic curves of OpenType (CFF) outlines, so
    // the field is made here: a finely rasterised coverage (which handles every outline), then
    // exact distances to the edge, then averaged down to the bake size.
    constexpr int kFine = 4;
    Glyph glyph;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, size * kFine);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    // A character with no ink, such as a space, has an empty box and returns before sdf is sized.
    if (x1 <= x0 || y1 <= y0) return glyph;
    // Whole output pixels, with the padding around the glyph.
    const int pad = padding * kFine;
    // Adding kFine - 1 rounds up: a box 10 samples wide with padding 2 gives (10 + 16 + 3) / 4 = 7
    // pixels, or 28 samples for the 26 needed.
    const int outW = (x1 - x0 + 2 * pad + kFine - 1) / kFine, outH = (y1 - y0 + 2 * pad + kFine - 1) / kFine;
    const int fineW = outW * kFine, fineH = outH * kFine;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(fineW) * static_cast<std::size_t>(fineH), 0);
    // Starts pad rows down and pad columns in; the stride of fineW keeps each glyph row inside the
    // larger buffer.
    stbtt_MakeCodepointBitmap(&info_->font, coverage.data() + pad * fineW + pad, x1 - x0, y1 - y0, fineW, scale, scale,
                              static_cast<int>(codepoint));

    std::vector<bool> inside(coverage.size()), outside(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        inside[i] = coverage[i] >= 128;
        outside[i] = !inside[i];
    }
    const auto toInside = DistanceTo(inside, fineW, fineH);
    const auto toOutside = DistanceTo(outside, fineW, fineH);

    glyph.width = outW;
    glyph.height = outH;
    glyph.left = float(x0 - pad) / float(kFine);
    // stb's y grows downwards, so the sign is turned to count up from the baseline: y0 = -40 with
    // pad 8 gives 48 / 4 = 12.
    glyph.top = float(-(y0 - pad)) / float(kFine);
    glyph.sdf.resize(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
    // Scales the field so that the edge is 128 and a point `padding` pixels outside reaches 0.
    // With padding 4 this is 8 per sample, or 32 per output pixel.
    const float perFine = 128.f / float(pad > 0 ? pad : 1);
    for (int oy = 0; oy < outH; ++oy)
        for (int ox = 0; ox < outW; ++ox) {
            float sum = 0.f;
            for (int fy = oy * kFine; fy < (oy + 1) * kFine; ++fy)
                for (int fx = ox * kFine; fx < (ox + 1) * kFine; ++fx) {
                    const auto i = static_cast<std::size_t>(fy) * static_cast<std::size_t>(fineW) + static_cast<std::size_t>(fx);
                    // Half a sample either way puts the edge between the samples.
                    sum += inside[i] ? toOutside[i] - 0.5f : -(toInside[i] - 0.5f);
                }
            const float distance = sum / float(kFine * kFine);
            // Clamped before narrowing, because points deep inside a glyph go past 255 and would
            // not fit in a byte.
            glyph.sdf[static_cast<std::size_t>(oy * outW + ox)] =
                static_cast<std::uint8_t>(std::clamp(128.f + distance * perFine, 0.f, 255.f));
        }
    return glyph;
}

}  // namespace engine::gl
