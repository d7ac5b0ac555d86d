/*
 * Wraps a Cairo image surface and its drawing context. Builder calls add to the context's current
 * path or change its state and return the picture for chaining; painting calls then use up that
 * path. Transform, fill rule and line settings persist between shapes until changed or restored.
 * Blur() and Pixels() bypass the context and work on the surface's premultiplied bytes, so they
 * flush pending drawing first. Blur() affects just what has been painted before it.
 */
#include "platform/ui/VectorPicture.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {
namespace {

// Cairo takes radians: 90 degrees times this is about 1.571.
constexpr double kRadians = 3.14159265358979323846 / 180.0;

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// One pass of a box blur along rows (step 1) or columns (step = stride), premultiplied
// channels, edges clamped.
void BoxPass(std::vector<float>& data, int count, int lines, int along, int across, int half)
{
    // Results go to a scratch line because the sliding window still needs the unblurred samples
    // behind it.
    std::vector<float> line(static_cast<std::size_t>(count));
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int i) -> float& {
                const int clamped = std::clamp(i, 0, count - 1);
                return data[static_cast<std::size_t>(l * across + clamped * along) * 4 + static_cast<std::size_t>(c)];
            };
            float sum = 0.f;
            // The first window is centred on sample 0, so its left half repeats the edge sample.
            for (int i = -half; i <= half; ++i) sum += at(i);
            const float n = static_cast<float>(2 * half + 1);
            for (int i = 0; i < count; ++i) {
                line[static_cast<std::size_t>(i)] = sum / n;
                // Slides the window by one: adds the sample that enters and drops the one that
                // leaves, so the cost does not grow with `half`. With half 1, the samples 0, 0,
                // 90, 0 become 0, 30, 30, 30.
                sum += at(i + half + 1) - at(i - half);
            }
            for (int i = 0; i < count; ++i) at(i) = line[static_cast<std::size_t>(i)];
        }
    }
}

}  // namespace

// Owns both Cairo handles and keeps Cairo's types out of the header. The context is released
// before the surface it draws on.
struct VectorPicture::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Surface()
    {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
};

VectorPicture::VectorPicture(int width, int height, float scale)
    : s_(std::make_unique<Surface>()), width_(std::max(width, 1)), height_(std::max(height, 1))
{
    // Uses the clamped members, not the arguments: a width of 0 still gives a one-pixel surface.
    s_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    s_->cr = cairo_create(s_->surface);
    // Scales line widths and font sizes along with coordinates: at 1.28, unit 50 lands on pixel
    // 64.
    cairo_scale(s_->cr, scale, scale);
    cairo_set_antialias(s_->cr, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(s_->cr, CAIRO_LINE_JOIN_ROUND);
}

// Defined here because unique_ptr needs the complete Surface type to delete it.
VectorPicture::~VectorPicture() = default;

VectorPicture& VectorPicture::MoveTo(Vec2 p)
{
    cairo_move_to(s_->cr, p.x, p.y);
    return *this;
}

VectorPicture& VectorPicture::LineTo(Vec2 p)
{
    cairo_line_to(s_->cr, p.x, p.y);
    return *this;
}

VectorPicture& VectorPicture::CurveTo(Vec2 c1, Vec2 c2, Vec2 end)
{
    cairo_curve_to(s_->cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
    return *this;
}

VectorPicture& VectorPicture::Arc(Vec2 c, float radius, float from, float to)
{
    // Cairo raises `to` by full turns until it is not below `from`, so 270 to 0 draws the quarter
    // from 270 to 360. An existing current point is joined to the arc's start by a line.
    cairo_arc(s_->cr, c.x, c.y, radius, from * kRadians, to * kRadians);
    return *this;
}

VectorPicture& VectorPicture::ArcNegative(Vec2 c, float radius, float from, float to)
{
    // Runs the other way, towards decreasing angles; after an outer Arc() it can trace the inner
    // edge of a ring segment.
    cairo_arc_negative(s_->cr, c.x, c.y, radius, from * kRadians, to * kRadians);
    return *this;
}

VectorPicture& VectorPicture::Close()
{
    cairo_close_path(s_->cr);
    return *this;
}

VectorPicture& VectorPicture::Circle(Vec2 c, float radius)
{
    // Without a new sub-path, Cairo would draw a line from the previous current point to the
    // circle.
    cairo_new_sub_path(s_->cr);
    cairo_arc(s_->cr, c.x, c.y, radius, 0, 2 * 3.14159265358979323846);
    cairo_close_path(s_->cr);
    return *this;
}

VectorPicture& VectorPicture::Ellipse(Vec2 c, Vec2 radii)
{
    cairo_save(s_->cr);
    cairo_translate(s_->cr, c.x, c.y);
    // A zero scale cannot be inverted and would put the context in an error state, so flat radii
    // are kept slightly above zero.
    cairo_scale(s_->cr, std::max(radii.x, 1e-4f), std::max(radii.y, 1e-4f));
    cairo_new_sub_path(s_->cr);
    cairo_arc(s_->cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    cairo_close_path(s_->cr);
    // The path is not part of the saved state, so the ellipse survives the restore, and a later
    // stroke keeps an even width instead of being squashed with the circle.
    cairo_restore(s_->cr);
    return *this;
}

VectorPicture& VectorPicture::Box(Vec2 topLeft, Vec2 size)
{
    cairo_rectangle(s_->cr, topLeft.x, topLeft.y, size.x, size.y);
    return *this;
}

VectorPicture& VectorPicture::RoundedRect(Vec2 topLeft, Vec2 size, float radius)
{
    return RoundedRect(topLeft, size, Vec4{radius});
}

VectorPicture& VectorPicture::RoundedRect(Vec2 topLeft, Vec2 size, Vec4 radii)
{
    // Half the shorter side is the most two neighbouring corners can share: a 100 x 40 box with
    // radius 30 gets 20.
    const float limit = std::min(size.x, size.y) * 0.5f;
    const Vec4 r = glm::clamp(radii, Vec4{0.f}, Vec4{limit});
    const float x = topLeft.x, y = topLeft.y, w = size.x, h = size.y;
    cairo_t* cr = s_->cr;
    cairo_new_sub_path(cr);
    // The corners go clockwise from the top right, and Cairo joins each arc to the previous one
    // with a straight side. Closing the path adds the top side. A radius of 0 leaves a square
    // corner.
    cairo_arc(cr, x + w - r.y, y + r.y, r.y, -90 * kRadians, 0);
    cairo_arc(cr, x + w - r.z, y + h - r.z, r.z, 0, 90 * kRadians);
    cairo_arc(cr, x + r.w, y + h - r.w, r.w, 90 * kRadians, 180 * kRadians);
    cairo_arc(cr, x + r.x, y + r.x, r.x, 180 * kRadians, 270 * kRadians);
    cairo_close_path(cr);
    return *this;
}

VectorPicture& VectorPicture::Polygon(const std::vector<Vec2>& points)
{
    // An empty list adds nothing, and any path already begun stays as it was.
    if (points.empty()) return *this;
    cairo_move_to(s_->cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(s_->cr, points[i].x, points[i].y);
    cairo_close_path(s_->cr);
    return *this;
}

VectorPicture& VectorPicture::TextPath(const std::string& text, const std::string& family, float size, Vec2 centre, bool bold)
{
    cairo_t* cr = s_->cr;
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centring uses the advance, not the ink bounds: an advance of 60 around x = 50 starts at 20.
    cairo_move_to(cr, centre.x - extents.x_advance * 0.5, centre.y);
    cairo_text_path(cr, text.c_str());
    return *this;
}

VectorPicture& VectorPicture::EvenOdd(bool on)
{
    // Stays in force for later fills, until changed or undone by Restore().
    cairo_set_fill_rule(s_->cr, on ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    return *this;
}

void VectorPicture::Fill(Color color)
{
    SetColor(s_->cr, color);
    cairo_fill(s_->cr);
}

void VectorPicture::FillGradient(Color from, Vec2 a, Color to, Vec2 b)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    cairo_pattern_add_color_stop_rgba(pattern, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(s_->cr, pattern);
    cairo_fill(s_->cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(pattern);
}

void VectorPicture::Stroke(Color color, float width, Cap cap, Join join)
{
    // Both tables are indexed by enum value, so their order must match Cap and Join in the header.
    static constexpr std::array<cairo_line_cap_t, 3> kCaps{CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr std::array<cairo_line_join_t, 3> kJoins{CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    SetColor(s_->cr, color);
    // The width is in units under the transform in force now, not the one used while building the
    // path.
    cairo_set_line_width(s_->cr, width);
    cairo_set_line_cap(s_->cr, kCaps[static_cast<std::size_t>(cap)]);
    cairo_set_line_join(s_->cr, kJoins[static_cast<std::size_t>(join)]);
    cairo_stroke(s_->cr);
}

void VectorPicture::FillAndStroke(Color fill, Color line, float width)
{
    SetColor(s_->cr, fill);
    // Keeps the path for the stroke, which is centred on the outline: half its width covers the
    // edge of the fill.
    cairo_fill_preserve(s_->cr);
    Stroke(line, width);
}

void VectorPicture::Erase()
{
    cairo_save(s_->cr);
    // Clearing ignores the source colour. The surrounding save and restore bring back the normal
    // operator, so later shapes paint again.
    cairo_set_operator(s_->cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(s_->cr);
    cairo_restore(s_->cr);
}

VectorPicture& VectorPicture::Save()
{
    // Saves the colour, line settings and fill rule along with the transform, but not the path.
    // Each Save() needs one matching Restore().
    cairo_save(s_->cr);
    return *this;
}

VectorPicture& VectorPicture::Restore()
{
    cairo_restore(s_->cr);
    return *this;
}

VectorPicture& VectorPicture::Translate(Vec2 by)
{
    // Transforms build on the current one and affect only points added afterwards: Translate()
    // followed by Rotate() turns about the moved origin.
    cairo_translate(s_->cr, by.x, by.y);
    return *this;
}

VectorPicture& VectorPicture::Rotate(float degrees)
{
    cairo_rotate(s_->cr, degrees * kRadians);
    return *this;
}

VectorPicture& VectorPicture::Scale(Vec2 by)
{
    cairo_scale(s_->cr, by.x, by.y);
    return *this;
}

void VectorPicture::Blur(float radius)
{
    // The radius is in pixels, unaffected by the drawing scale. A radius of 8 gives half = 4, a
    // window of 9 pixels; even a radius of 0 blurs with a window of 3.
    const int half = std::max(1, static_cast<int>(std::lround(radius * 0.5f)));
    cairo_surface_flush(s_->surface);
    unsigned char* bytes = cairo_image_surface_get_data(s_->surface);
    const int stride = cairo_image_surface_get_stride(s_->surface);
    // Blurring premultiplied values lets clear pixels add no colour of their own. The four
    // channels are treated alike, so their byte order does not matter here.
    std::vector<float> data(static_cast<std::size_t>(width_ * height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < 4; ++c)
                data[static_cast<std::size_t>(y * width_ + x) * 4 + static_cast<std::size_t>(c)] = bytes[y * stride + x * 4 + c];
    // Three box passes each way come close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first: neighbours are 1 apart and lines width_ apart. The column pass swaps the
        // two.
        BoxPass(data, width_, height_, 1, width_, half);
        BoxPass(data, height_, width_, width_, 1, half);
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < 4; ++c)
                bytes[y * stride + x * 4 + c] = static_cast<unsigned char>(std::clamp(
                    std::lround(data[static_cast<std::size_t>(y * width_ + x) * 4 + static_cast<std::size_t>(c)]), 0L, 255L));
    // Tells Cairo the bytes were changed behind its back, so later drawing starts from the blurred
    // picture.
    cairo_surface_mark_dirty(s_->surface);
}

std::vector<std::uint8_t> VectorPicture::Pixels() const
{
    cairo_surface_flush(s_->surface);
    const unsigned char* bytes = cairo_image_surface_get_data(s_->surface);
    const int stride = cairo_image_surface_get_stride(s_->surface);
    const auto count = static_cast<std::size_t>(width_ * height_);
    std::vector<std::uint8_t> out(count * 4);
    // Marks the pixels whose colour is meaningful, as opposed to those still at zero.
    std::vector<bool> known(count);
    auto index = [&](int x, int y) { return static_cast<std::size_t>(y * width_ + x); };
    for (int row = 0; row < height_; ++row) {
        const int y = height_ - 1 - row;  // textures start at the bottom
        for (int x = 0; x < width_; ++x) {
            std::uint32_t argb = 0;
            // Cairo stores each pixel as a native-endian word with alpha on top, so reading it
            // whole makes the shifts below right on either byte order.
            std::copy_n(bytes + row * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&argb));
            const std::uint32_t a = argb >> 24;
            std::uint8_t* px = &out[index(x, y) * 4];
            px[3] = static_cast<std::uint8_t>(a);
            // A clear pixel has no colour to recover, and the division below needs a nonzero
            // alpha.
            if (a == 0) continue;
            known[index(x, y)] = true;
            // Cairo keeps colour premultiplied by alpha.
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = (argb >> (16 - 8 * c)) & 0xFFu;
                // Adding a / 2 rounds to nearest: v = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128.
                px[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255u, (v * 255u + a / 2) / a));
            }
        }
    }
    // Colour bleeds a few pixels into the clear parts, so filtering near an edge blends with
    // the edge's own colour instead of black.
    for (int pass = 0; pass < 6; ++pass) {
        // Newly coloured pixels are marked after the sweep, so each pass grows the colour by one
        // pixel on every side; marking them at once would smear it along the scan direction.
        std::vector<std::size_t> filled;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (known[index(x, y)]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || !known[index(nx, ny)]) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += out[index(nx, ny) * 4 + static_cast<std::size_t>(c)];
                    ++n;
                }
                if (n == 0) continue;
                // Only colour is written; alpha stays 0, so the pixel remains invisible.
                for (int c = 0; c < 3; ++c)
                    out[index(x, y) * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / n);
                filled.push_back(index(x, y));
            }
        // Stops early when no clear pixel borders a coloured one, as in a fully opaque or fully
        // empty picture.
        if (filled.empty()) break;
        for (std::size_t i : filled) known[i] = true;
    }
    return out;
}

}  // namespace engine::ui
