/*
 * Rasterises shapes on the CPU into a float RGBA picture. Circles, rings, ellipses, boxes and
 * polygons each hand Cover a bounding box and a signed distance; Cover turns the distance into
 * soft-edged coverage, and Blend composites the colour over what is there, so later shapes lie on
 * top. Strokes gather the coverage of their segments first and blend once. Placement affects
 * shapes drawn after it is set, and clipping cuts what has been painted so far. Pixels turns the
 * finished picture into bytes without changing it.
 */
#include "platform/ads/ShapePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::ads {
namespace {

// Projects p onto the line through a and b and clamps to the segment, so beyond an end the
// distance is to that end point, which rounds a stroke's ends. When a equals b, h is 0 and the
// distance is to the single point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
    return glm::length(pa - ba * h);
}

// Shrinks the box by the corner radius, measures to that inner box, then takes the radius off
// again. With half (4, 2), radius 1 and p (5, 0), q is (2, -1), the outside part 2, the inside
// part 0 and the result 1, p's distance from the right side.
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius)
{
    const float r = std::min(radius, std::min(half.x, half.y));
    const Vec2 q = glm::abs(p) - half + Vec2{r};
    return glm::length(glm::max(q, Vec2{0.f})) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Signed distance to a polygon, negative inside (even-odd).
float PolygonDistance(Vec2 p, std::span<const Vec2> v)
{
    // Reads v[0], so the polygon must not be empty. Distances stay squared until the one square
    // root at the end.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = glm::dot(e, e);
        const Vec2 b = w - e * (len2 > 0.f ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that a horizontal ray from p crosses. An edge counts when
        // one end is at or below p and the other strictly above, so a corner level with p is not
        // counted twice where the outline passes through it.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. unitsWide must be above zero, as the
// scale divides by it: 200 pixels for 10 units give 20 pixels per unit. pixels_ relies on width_
// and height_ being declared before it.
ShapePainter::ShapePainter(int width, int height, float unitsWide)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      scale_(static_cast<float>(std::max(width, 1)) / unitsWide),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Vec4{0.f})
{}

void ShapePainter::Place(Vec2 offset, float scale)
{
    offset_ = offset;
    placeScale_ = scale;
}

// Gives the pixel's centre, hence the half: at 20 pixels per unit, pixel 0 lies at 0.025.
// Placement is not undone here; callers do that themselves.
Vec2 ShapePainter::ToDesign(int x, int y) const
{
    return Vec2{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
}

void ShapePainter::Blend(int x, int y, ui::Color color, float coverage)
{
    const float a = color.a * coverage;
    if (a <= 0.f) return;
    Vec4& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // Source-over with straight alpha: colours are weighted by alpha, then divided by the new
    // alpha. Painting at 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, two thirds of it the new
    // colour and one third the old.
    const float outA = a + dst.a * (1.f - a);
    const Vec3 rgb = (Vec3(color) * a + Vec3(dst) * dst.a * (1.f - a)) / std::max(outA, 1e-6f);
    dst = Vec4{rgb, outA};
}

template <class Distance>
void ShapePainter::Cover(Vec2 min, Vec2 max, ui::Color color, Distance distance)
{
    // The box in pixels, one pixel wider for the soft edge.
    const Vec2 lo = (offset_ + min * placeScale_) * scale_ - Vec2{1.f};
    const Vec2 hi = (offset_ + max * placeScale_) * scale_ + Vec2{1.f};
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x)), 0, width_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x)), 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(lo.y)), 0, height_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y)), 0, height_);
    const float pixelsPerUnit = scale_ * placeScale_;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p = (ToDesign(x, y) - offset_) / placeScale_;
            // The distance in pixels becomes coverage over a ramp one pixel wide: half a pixel
            // inside gives 1, on the outline 0.5, half a pixel outside 0.
            const float coverage = std::clamp(0.5f - distance(p) * pixelsPerUnit, 0.f, 1.f);
            Blend(x, y, color, coverage);
        }
}

// Blends rather than overwrites, so a see-through colour tints the picture; placement is ignored.
void ShapePainter::Fill(ui::Color color)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Blend(x, y, color, 1.f);
}

void ShapePainter::VerticalGradient(float y0, ui::Color bottom, float y1, ui::Color top)
{
    for (int y = 0; y < height_; ++y) {
        const float design = (ToDesign(0, y).y - offset_.y) / placeScale_;
        // Equal heights would divide by zero, so the bottom colour is used throughout.
        const float t = y1 != y0 ? std::clamp((design - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        const ui::Color c = glm::mix(bottom, top, t);
        for (int x = 0; x < width_; ++x) Blend(x, y, c, 1.f);
    }
}

void ShapePainter::Circle(Vec2 centre, float radius, ui::Color color)
{
    Cover(centre - Vec2{radius}, centre + Vec2{radius}, color, [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void ShapePainter::Ring(Vec2 centre, float radius, float thickness, ui::Color color)
{
    // The radius runs to the middle of the band: radius 10 with thickness 2 covers 9 to 11.
    const float outer = radius + thickness * 0.5f;
    Cover(centre - Vec2{outer}, centre + Vec2{outer}, color,
          [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; });
}

void ShapePainter::Ellipse(Vec2 centre, Vec2 radii, ui::Color color)
{
    // Not the true distance but a scaled ratio, exact along the shorter axis. For radii (4, 2) a
    // point at (0, 3) from the centre gets (1.5 - 1) * 2 = 1, its real distance, while (6, 0) also
    // gets 1 although it is 2 away.
    const float k = std::min(radii.x, radii.y);
    Cover(centre - radii, centre + radii, color, [&](Vec2 p) { return (glm::length((p - centre) / radii) - 1.f) * k; });
}

void ShapePainter::RoundedBox(Vec2 centre, Vec2 halfSize, float radius, ui::Color color, float degrees)
{
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const float reach = glm::length(halfSize);
    // A turned box needs room for its corners, which lie half a diagonal from the centre at any
    // angle: half size (3, 4) gives 5 each way.
    const Vec2 extent = degrees == 0.f ? halfSize : Vec2{reach};
    Cover(centre - extent, centre + extent, color, [&](Vec2 p) {
        const Vec2 d = p - centre;
        // Turns the point back by the angle instead of turning the box, so the upright box
        // distance still applies.
        return RoundedBoxDistance(Vec2{c * d.x + s * d.y, -s * d.x + c * d.y}, halfSize, radius);
    });
}

void ShapePainter::Polygon(std::span<const Vec2> points, ui::Color color)
{
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Cover(lo, hi, color, [&](Vec2 p) { return PolygonDistance(p, points); });
}

void ShapePainter::Stroke(std::span<const Vec2> points, float thickness, ui::Color color)
{
    if (points.empty()) return;
    // Each segment covers only its own box; the strongest cover of a pixel wins, so joints and
    // see-through lines blend once.
    const float half = thickness * 0.5f;
    const float pixelsPerUnit = scale_ * placeScale_;
    auto toPixels = [&](Vec2 design) { return (offset_ + design * placeScale_) * scale_; };
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec2 plo = toPixels(lo - Vec2{half}) - Vec2{1.f}, phi = toPixels(hi + Vec2{half}) + Vec2{1.f};
    const int x0 = std::clamp(static_cast<int>(std::floor(plo.x)), 0, width_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(phi.x)), 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(plo.y)), 0, height_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(phi.y)), 0, height_);
    if (x0 >= x1 || y0 >= y1) return;
    const int w = x1 - x0;
    std::vector<float> cover(static_cast<std::size_t>(w) * static_cast<std::size_t>(y1 - y0), 0.f);

    // A single point still makes one segment, with both ends on that point, and so draws a dot.
    const std::size_t segments = points.size() > 1 ? points.size() - 1 : 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i], b = points[std::min(i + 1, points.size() - 1)];
        const Vec2 slo = toPixels(glm::min(a, b) - Vec2{half}) - Vec2{1.f};
        const Vec2 shi = toPixels(glm::max(a, b) + Vec2{half}) + Vec2{1.f};
        // Clamped to the line's own box, not the picture, because cover holds just that box and is
        // indexed from x0 and y0.
        const int sx0 = std::clamp(static_cast<int>(std::floor(slo.x)), x0, x1);
        const int sx1 = std::clamp(static_cast<int>(std::ceil(shi.x)), x0, x1);
        const int sy0 = std::clamp(static_cast<int>(std::floor(slo.y)), y0, y1);
        const int sy1 = std::clamp(static_cast<int>(std::ceil(shi.y)), y0, y1);
        for (int y = sy0; y < sy1; ++y)
            for (int x = sx0; x < sx1; ++x) {
                const Vec2 p = (ToDesign(x, y) - offset_) / placeScale_;
                const float c = std::clamp(0.5f - (SegmentDistance(p, a, b) - half) * pixelsPerUnit, 0.f, 1.f);
                float& cell =
                    cover[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - x0)];
                cell = std::max(cell, c);
            }
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            Blend(x, y, color,
                  cover[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - x0)]);
}

void ShapePainter::Star(Vec2 centre, float outerRadius, float innerRadius, ui::Color color)
{
    std::array<Vec2, 10> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Corners 36 degrees apart, starting straight up and alternating between the outer and
        // inner radius, so the first tips come at 90 and 162 degrees with a notch at 126.
        const float angle = glm::radians(90.f + 36.f * static_cast<float>(i));
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        points[i] = centre + Vec2{std::cos(angle), std::sin(angle)} * r;
    }
    Polygon(points, color);
}

void ShapePainter::ClipToRoundedBox(Vec2 centre, Vec2 halfSize, float radius)
{
    const float pixelsPerUnit = scale_ * placeScale_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec2 p = (ToDesign(x, y) - offset_) / placeScale_;
            const float coverage = std::clamp(0.5f - RoundedBoxDistance(p - centre, halfSize, radius) * pixelsPerUnit, 0.f, 1.f);
            // Alpha alone shrinks and the colour stays. Shapes painted later are not cut.
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)].a *= coverage;
        }
}

std::vector<std::uint8_t> ShapePainter::Pixels() const
{
    // Transparent pixels take the colour of a painted neighbour, so filtering at the edge of a
    // shape fades its own colour out instead of darkening towards black. Two passes, each
    // reading the picture as the last left it; only the changed pixels are kept aside (sorted
    // by index, as the scan finds them) rather than copies of the whole picture.
    using Changes = std::vector<std::pair<std::size_t, Vec4>>;
    const auto index = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    };
    const auto lookup = [&](const Changes& changes, std::size_t i) {
        const auto found =
            std::lower_bound(changes.begin(), changes.end(), i, [](const auto& c, std::size_t at) { return c.first < at; });
        return found != changes.end() && found->first == i ? found->second : pixels_[i];
    };
    // Without colour as well as without alpha: a pixel that clipping made transparent keeps its
    // own colour unless that is black.
    const auto empty = [](const Vec4& p) { return p.a <= 0.f && Vec3(p) == Vec3{0.f}; };
    const Changes none;
    Changes first, second;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass reads the picture as painted, the second what the first made of it.
        const Changes& read = pass == 0 ? none : first;
        Changes& made = pass == 0 ? first : second;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (!empty(lookup(read, index(x, y)))) continue;
                Vec3 sum{0.f};
                float weight = 0.f;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const Vec4 n = lookup(read, index(nx, ny));
                    if (empty(n)) continue;
                    sum += Vec3(n);
                    weight += 1.f;
                }
                // Alpha stays 0, so the pixel remains transparent. The scan runs in index order,
                // which keeps the list sorted for the search above and the merge below.
                if (weight > 0.f) made.emplace_back(index(x, y), Vec4{sum / weight, 0.f});
            }
    }
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    auto nextFirst = first.begin(), nextSecond = second.begin();
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        Vec4 p = pixels_[i];
        // Both lists advance alongside the scan, so no search is needed; where a pixel is in both,
        // the second pass wins.
        if (nextFirst != first.end() && nextFirst->first == i) p = (nextFirst++)->second;
        if (nextSecond != second.end() && nextSecond->first == i) p = (nextSecond++)->second;
        out.push_back(ToByte(p.r));
        out.push_back(ToByte(p.g));
        out.push_back(ToByte(p.b));
        out.push_back(ToByte(p.a));
    }
    return out;
}

TextureRef ShapePainter::ToTexture(const std::string& name) const
{
    auto texture = std::make_shared<Texture>(name, width_, height_, Pixels());
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

TextureRef ShapePainter::Painted(const std::string& name, int width, int height, float unitsWide,
                                 std::function<void(ShapePainter&)> paint)
{
    auto texture =
        std::make_shared<Texture>(Texture::Painted(name, width, height, [width, height, unitsWide, paint = std::move(paint)] {
            ShapePainter painter(width, height, unitsWide);
            paint(painter);
            return painter.Pixels();
        }));
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

}  // namespace engine::ads
