/*
 * Turns one interface item into a flat list of screen-space triangles, appended to the caller's
 * vector. For pictures, a builder chosen by image type cuts the item into local rectangles or a
 * fan, and Painter moves each corner to the screen and tints it; a shadow copy is then slipped in
 * ahead. Text is laid out once as glyph quads that several passes paint through the same Painter.
 * Particles skip Painter and build their quads directly in screen pixels. Order in the vector is
 * paint order, so later triangles cover earlier ones.
 */
#include "platform/gl/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gl/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::gl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Reaching the limit is allowed: 64 by 64 tiles is 4096 and is still tiled, while 65 by 64 is 4160
// and is stretched instead.
constexpr int kMaxTiles = 4096;

// Places local points on screen and shades them from the item's corner colours.
class Painter {
public:
    Painter(const ui::DrawItem& item, const ui::Rect& rect, std::vector<UiVertex>& out) : item_(item), rect_(rect), out_(out) {}

    // Blends the corner colours along the bottom and top edges, then between the two. At u = 0.25,
    // v = 0.5 the weights are 0.375 for each left corner and 0.125 for each right one. Points
    // outside the rectangle take the nearest edge's colour, and a rectangle with no width or
    // height takes its left or bottom colours instead of dividing by zero.
    Vec4 ColorAt(Vec2 p) const
    {
        const auto& c = item_.cornerColors;  // lower-left, upper-left, upper-right, lower-right
        const float u = rect_.width > 0.f ? std::clamp((p.x - rect_.x) / rect_.width, 0.f, 1.f) : 0.f;
        const float v = rect_.height > 0.f ? std::clamp((p.y - rect_.y) / rect_.height, 0.f, 1.f) : 0.f;
        const Vec4 bottom = glm::mix(c[0], c[3], u), top = glm::mix(c[1], c[2], u);
        return glm::mix(bottom, top, v);
    }

    UiVertex Vertex(Vec2 local, Vec2 uv) const
    {
        // The fourth component 1 lets the matrix's translation apply; ScreenOffset passes 0 to
        // leave it out.
        const Vec4 screen = item_.localToScreen * Vec4(local, 0.f, 1.f);
        return {Vec2(screen), uv, ColorAt(local)};
    }

    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c)
    {
        out_.push_back(a);
        out_.push_back(b);
        out_.push_back(c);
    }

    // An axis-aligned local rectangle with its uv rectangle (u0, v0 at the lower-left).
    void Quad(const ui::Rect& r, const ui::Rect& uv)
    {
        // Sliced relies on this: a missing border gives a cell of zero width or height, which is
        // dropped here.
        if (r.width <= 0.f || r.height <= 0.f) return;
        const UiVertex ll = Vertex({r.x, r.y}, {uv.x, uv.y});
        const UiVertex ul = Vertex({r.x, r.yMax()}, {uv.x, uv.yMax()});
        const UiVertex ur = Vertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()});
        const UiVertex lr = Vertex({r.xMax(), r.y}, {uv.xMax(), uv.y});
        Triangle(ll, ul, ur);
        Triangle(ll, ur, lr);
    }

private:
    // The item and the output vector are held by reference and must outlive the painter, while the
    // rectangle is copied.
    const ui::DrawItem& item_;
    ui::Rect rect_;
    std::vector<UiVertex>& out_;
};

// Local units per sprite pixel: the layout's 100 units per unit, and the image's multiplier.
float UnitsPerPixel(const ui::Image& image)
{
    // Zero or negative settings fall back to 100 and 1. A sprite at 200 pixels per unit with
    // multiplier 2 gives 100 / 200 / 2 = 0.25, so 64 of its pixels span 16 local units.
    const float ppu = image.sprite.pixelsPerUnit > 0.f ? image.sprite.pixelsPerUnit : 100.f;
    const float multiplier = image.pixelsPerUnitMultiplier > 0.f ? image.pixelsPerUnitMultiplier : 1.f;
    return 100.f / ppu / multiplier;
}

void Sliced(const ui::Image& image, const ui::Rect& r, Painter& paint)
{
    const ui::Sprite& s = image.sprite;
    const float k = UnitsPerPixel(image);
    Vec4 b = s.border * k;  // left, bottom, right, top in local units
    // Borders wider than the rectangle shrink together, as the picture's corners would overlap.
    if (b.x + b.z > r.width && b.x + b.z > 0.f) {
        // Borders of 30 and 10 in a width of 20 give f = 0.5, so they become 15 and 5 and the
        // middle column has no width. Scaling both by one factor keeps their proportion.
        const float f = r.width / (b.x + b.z);
        b.x *= f;
        b.z *= f;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0.f) {
        const float f = r.height / (b.y + b.w);
        b.y *= f;
        b.w *= f;
    }
    const std::array<float, 4> xs{r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const std::array<float, 4> ys{r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    // The cuts in the picture come from the unscaled border in pixels, so they stay put when the
    // borders on screen shrink. A left border of 16 in a sprite 64 wide cuts at a quarter of its
    // uv width. The division needs a sprite size above zero, which PictureTriangles checks first.
    const Vec4 ub = s.border / Vec4{s.size.x, s.size.y, s.size.x, s.size.y};
    const std::array<float, 4> us{s.uv.x, s.uv.x + ub.x * s.uv.width, s.uv.xMax() - ub.z * s.uv.width, s.uv.xMax()};
    const std::array<float, 4> vs{s.uv.y, s.uv.y + ub.y * s.uv.height, s.uv.yMax() - ub.w * s.uv.height, s.uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Only the middle cell is optional; the eight around it form the frame.
            if (i == 1 && j == 1 && !image.fillCenter) continue;
            const auto I = static_cast<std::size_t>(i), J = static_cast<std::size_t>(j);
            paint.Quad(ui::Rect::MinMax({xs[I], ys[J]}, {xs[I + 1], ys[J + 1]}),
                       ui::Rect::MinMax({us[I], vs[J]}, {us[I + 1], vs[J + 1]}));
        }
}

void Tiled(const ui::Image& image, const ui::Rect& r, Painter& paint)
{
    const ui::Sprite& s = image.sprite;
    const Vec2 tile = s.size * UnitsPerPixel(image);
    // A partial tile counts as a whole one: a width of 250 with tiles of 100 needs 3 columns, the
    // last 50 wide and showing the left half of the sprite.
    const float nx = std::ceil(r.width / tile.x), ny = std::ceil(r.height / tile.y);
    if (nx * ny > float(kMaxTiles)) {
        paint.Quad(r, s.uv);
        return;
    }
    // The small margin stops rounding in the running sum from adding a sliver of a tile at the far
    // edge.
    for (float y = r.y; y < r.yMax() - 1e-4f; y += tile.y)
        for (float x = r.x; x < r.xMax() - 1e-4f; x += tile.x) {
            // The last row and column are cut, not squeezed.
            const float w = std::min(tile.x, r.xMax() - x), h = std::min(tile.y, r.yMax() - y);
            paint.Quad({x, y, w, h}, {s.uv.x, s.uv.y, s.uv.width * w / tile.x, s.uv.height * h / tile.y});
        }
}

// The point where a ray from the rectangle's centre at angle `a` (radians) leaves it.
Vec2 OnBoundary(const ui::Rect& r, float a)
{
    const Vec2 c = r.center(), half = r.size() * 0.5f;
    const Vec2 d{std::cos(a), std::sin(a)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

// Builds a fan around the centre. Its outer points are the sweep's start and end and each corner
// passed between them, so the outline follows the rectangle exactly.
void Radial(const ui::Image& image, const ui::Rect& r, Painter& paint)
{
    const float amount = image.fillAmount();
    if (amount <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    const ui::Rect& uv = image.sprite.uv;
    // Position maps straight to uv over the whole rectangle, so a partial fill uncovers the
    // picture without squeezing it.
    auto uvAt = [&](Vec2 p) { return Vec2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height}; };
    // Fill origins: bottom, right, top, left.
    static constexpr std::array<float, 4> kStart{-kPi / 2, 0.f, kPi / 2, kPi};
    const float start = kStart[static_cast<std::size_t>(std::clamp(image.fillOrigin, 0, 3))];
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep. An amount of 0.25
    // is a quarter turn, pi/2 either way.
    const float sweep = 2.f * kPi * amount * (image.fillClockwise ? -1.f : 1.f);

    // Angles along the sweep where the outline turns a corner.
    std::vector<float> steps{0.f};
    const Vec2 half = r.size() * 0.5f;
    // Without its own point, a corner inside the sweep would be cut off by a straight edge between
    // its neighbours.
    for (Vec2 corner : {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
        float t = std::atan2(corner.y, corner.x) - start;
        // Measured along the sweep's own direction, in 0..2pi.
        if (sweep < 0.f) t = -t;
        // fmod keeps the sign, hence the added turn. Filling counter-clockwise from the left
        // (start pi), the lower-left corner at -3pi/4 gives -7pi/4, which becomes pi/4: an eighth
        // of a turn into the sweep.
        t = std::fmod(t, 2.f * kPi);
        if (t < 0.f) t += 2.f * kPi;
        // A corner exactly at the start is already covered by the 0 in the list, and one exactly
        // at the end by the sweep added below.
        if (t > 0.f && t < std::abs(sweep)) steps.push_back(t);
    }
    steps.push_back(std::abs(sweep));
    // The corners were visited in a fixed order, not in sweep order, and the fan joins neighbours
    // in the list.
    std::sort(steps.begin(), steps.end());

    const Vec2 centre = r.center();
    const UiVertex middle = paint.Vertex(centre, uvAt(centre));
    // The steps are magnitudes; the sign turns them back into real angles.
    const float sign = sweep < 0.f ? -1.f : 1.f;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vec2 a = OnBoundary(r, start + sign * steps[i]);
        const Vec2 b = OnBoundary(r, start + sign * steps[i + 1]);
        paint.Triangle(middle, paint.Vertex(a, uvAt(a)), paint.Vertex(b, uvAt(b)));
    }
}

}  // namespace

namespace {

void PictureTriangles(const ui::DrawItem& item, const ui::Image& image, std::vector<UiVertex>& out)
{
    // Colours are spread over the item's full layout rectangle, even when the picture drawn covers
    // only part of it, so a partial fill shows part of the gradient.
    const ui::Rect rect = image.rectTransform().rect();
    Painter paint(item, rect, out);
    const ui::Sprite& s = image.sprite;
    const bool sized = s.size.x > 0.f && s.size.y > 0.f;
    switch (image.type) {
    case ui::Image::Type::Sliced:
        if (sized && s.border != Vec4{0.f}) return Sliced(image, image.DrawRect(), paint);
        break;
    case ui::Image::Type::Tiled:
        if (sized) return Tiled(image, image.DrawRect(), paint);
        break;
    case ui::Image::Type::Filled:
        if (image.fillMethod == ui::Image::FillMethod::Radial360) return Radial(image, image.DrawRect(), paint);
        break;
    case ui::Image::Type::Simple: break;
    }
    // Besides simple pictures, this takes fills other than Radial360, sliced sprites without
    // borders, and sliced or tiled sprites whose size is not known.
    paint.Quad(image.VisibleRect(), image.VisibleUv());
}

// Screen pixels of a local-unit offset.
Vec2 ScreenOffset(const ui::DrawItem& item, Vec2 local) { return Vec2(item.localToScreen * Vec4(local, 0.f, 0.f)); }

}  // namespace

void ImageTriangles(const ui::DrawItem& item, std::vector<UiVertex>& out)
{
    const ui::Image* image = item.image();
    if (!image) return;
    // The vector may already hold other triangles, so the shadow must copy and precede only those
    // from here on.
    const std::size_t first = out.size();
    PictureTriangles(item, *image, out);
    if (item.shadowColor.a <= 0.f || out.size() == first) return;
    // The shadow goes beneath: copies of the picture's triangles, moved and painted flat.
    std::vector<UiVertex> shadow(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    // The vertices are already in screen pixels, while the shadow offset is local and has to be
    // scaled and turned with the item.
    const Vec2 offset = ScreenOffset(item, item.shadowOffset);
    for (UiVertex& v : shadow) {
        v.position += offset;
        v.color = item.shadowColor;
        v.shapeOnly = true;
    }
    // A vector cannot take a range of its own elements in insert, which is why the shadow was
    // copied out first.
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), shadow.begin(), shadow.end());
}

GlyphAtlas* TextTriangles(const ui::DrawItem& item, FontLibrary& fonts, std::vector<UiVertex>& out)
{
    const ui::Text* text = item.text();
    if (!text) return nullptr;
    Font* font = fonts.Resolve(text->font, text->fontStyle);
    if (!font) return nullptr;
    GlyphAtlas& atlas = fonts.AtlasFor(*font);
    const ui::Text::Layout layout = text->ComputeLayout();
    const float size = layout.fontSize;
    // Atlas metrics are in bake-size pixels; drawing at 24 from a bake size of 48 halves them.
    const float scale = size / atlas.bakeSize();
    const float ascent = font->Ascent(size), descent = font->Descent(size);
    const bool slanted = text->fontStyle == ui::FontStyle::Italic || text->fontStyle == ui::FontStyle::BoldItalic;

    // The glyph quads in local units, laid out once and painted by each pass.
    struct GlyphQuad {
        std::array<Vec2, 4> corners;  // lower-left, upper-left, upper-right, lower-right
        std::array<Vec2, 4> uvs;
    };
    std::vector<GlyphQuad> quads;
    for (const ui::Text::Line& line : layout.lines) {
        // A line's origin is its top, and the height its letters do not need is split evenly above
        // and below. With a line height of 30, ascent 20 and descent -5, the spare 5 puts the
        // baseline 2.5 + 20 = 22.5 below the origin.
        const float baseline = line.origin.y - (layout.lineHeight - (ascent - descent)) * 0.5f - ascent;
        float pen = line.origin.x;
        char32_t previous = 0;
        for (char32_t c : DecodeUtf8(line.text)) {
            // Kerning belongs to a pair, so a line's first letter has none.
            if (previous) pen += font->Kerning(previous, c, size);
            previous = c;
            const GlyphAtlas::Entry* g = atlas.Find(c);
            // Blank or missing glyphs draw nothing, but the pen still advances past them below.
            if (g && !g->blank) {
                const float left = pen + g->left * scale, top = baseline + g->top * scale;
                const float right = left + g->width * scale, bottom = top - g->height * scale;
                // A slant for italics when the font has no italic face of its own.
                const float lean = slanted ? 0.2f : 0.f;
                // The shear is zero on the baseline: a point 20 above it moves 4 to the right, and
                // one below it moves left.
                auto at = [&](float x, float y) { return Vec2{x + (y - baseline) * lean, y}; };
                // Here v0 belongs to the glyph's top and v1 to its bottom, the reverse of
                // Painter::Quad's order.
                quads.push_back({{at(left, bottom), at(left, top), at(right, top), at(right, bottom)},
                                 {Vec2{g->u0, g->v1}, Vec2{g->u0, g->v0}, Vec2{g->u1, g->v0}, Vec2{g->u1, g->v1}}});
            }
            pen += font->Advance(c, size);
        }
    }

    Painter paint(item, text->rectTransform().rect(), out);
    // One unit of the field spans twice the padding at bake size; an edge cannot move further
    // than the padding reaches.
    const float perUnit = atlas.bakeSize() / std::max(size, 1e-3f) / (2.f * static_cast<float>(std::max(atlas.padding(), 1)));
    const float outline = item.outlineColor.a > 0.f ? std::min(item.outlineWidth * perUnit, 0.45f) : 0.f;
    auto pass = [&](Vec2 offset, const Vec4* flat, float edge) {
        for (const GlyphQuad& q : quads) {
            std::array<UiVertex, 4> v;
            for (std::size_t i = 0; i < 4; ++i) {
                v[i] = paint.Vertex(q.corners[i] + offset, q.uvs[i]);
                // A flat colour replaces the corner gradient, for shadow and outline.
                if (flat) v[i].color = *flat;
                v[i].edge = edge;
            }
            paint.Triangle(v[0], v[1], v[2]);
            paint.Triangle(v[0], v[2], v[3]);
        }
    };
    // The shadow uses the outline's edge too, so it matches the outlined letters, not the thinner
    // plain ones.
    if (item.shadowColor.a > 0.f) pass(item.shadowOffset, &item.shadowColor, outline);
    if (outline > 0.f) pass(Vec2{0.f}, &item.outlineColor, outline);
    pass(Vec2{0.f}, nullptr, 0.f);
    return &atlas;
}

void ParticleTriangles(const ui::DrawItem& item, std::vector<UiVertex>& out)
{
    const ParticleSystem* system = item.particles;
    if (!system) return;
    const bool local = system->simulationSpace == ParticleSystem::SimulationSpace::Local;
    // With no sprite the quad spans the whole texture, which UiRenderer then makes its soft dot.
    const ui::Rect uv = system->sprite.empty() ? ui::Rect{0.f, 0.f, 1.f, 1.f} : system->sprite.uv;
    for (const Particle& p : system->particles()) {
        // World-space particles are taken to be in screen pixels already. For local ones only the
        // centre passes through the matrix: size follows pixelScale, and the angle is the
        // particle's own, so a turned item does not turn its particles' quads.
        const Vec2 centre = local ? Vec2(item.localToScreen * Vec4(p.position, 1.f)) : Vec2(p.position);
        const float half = p.size * 0.5f * (local ? item.pixelScale : 1.f);
        const float a = glm::radians(p.rotation);
        // The quad's half axes: at 90 degrees right is (0, half) and up is (-half, 0).
        const Vec2 right = Vec2{std::cos(a), std::sin(a)} * half;
        const Vec2 up = Vec2{-std::sin(a), std::cos(a)} * half;
        const Vec4 color = p.color * item.color;
        const UiVertex ll{centre - right - up, {uv.x, uv.y}, color};
        const UiVertex ul{centre - right + up, {uv.x, uv.yMax()}, color};
        const UiVertex ur{centre + right + up, {uv.xMax(), uv.yMax()}, color};
        const UiVertex lr{centre + right - up, {uv.xMax(), uv.y}, color};
        for (const UiVertex& v : {ll, ul, ur, ll, ur, lr}) out.push_back(v);
    }
}

}  // namespace engine::gl
