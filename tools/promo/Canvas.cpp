/*
 * Paints signed-distance shapes into a float RGBA buffer that starts fully transparent. Fill and
 * Shadow visit every pixel, turn the shape's distance at the pixel's centre into a coverage and
 * pass it to Blend, which composites over what is there, so the order of calls is the stacking
 * order. Rgba8 turns the finished buffer into bytes. The free functions below supply the distances
 * and paints those calls take.
 */
#include "tools/promo/Canvas.h"

#include <algorithm>
#include <cmath>

namespace promo {

Rgba Hex(std::uint32_t rgb, float alpha)
{
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), Rgba{0, 0, 0, 0})
{}

void Canvas::Blend(int x, int y, const Rgba& color, float coverage)
{
    // No bounds check here: x and y must lie on the canvas, as the loops of both callers ensure.
    Rgba& d = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    const float a = std::clamp(color.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    // Source-over with straight alpha, hence the division by the resulting opacity; the return
    // above keeps that from being zero. White at 0.5 over opaque black gives out 1 and grey 0.5;
    // over an empty pixel it gives out 0.5 and stays pure white.
    const float out = a + d.a * (1.f - a);
    const auto channel = [&](float s, float t) { return (s * a + t * d.a * (1.f - a)) / out; };
    d = {channel(color.r, d.r), channel(color.g, d.g), channel(color.b, d.b), out};
}

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // The edge is one pixel wide: distance 0 covers half, -0.5 or less all, 0.5 or more
            // nothing.
            const float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, paint(p), coverage);
        }
}

void Canvas::Fill(const Shape& shape, const Rgba& color)
{
    Fill(shape, [&](Vec2) { return color; });
}

void Canvas::Shadow(const Shape& shape, Vec2 offset, float opacity, float softness)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // The same ramp stretched to `softness` pixels, which must not be zero: at 6 it fades
            // from 3 inside the edge to 3 outside.
            const float coverage = std::clamp(0.5f - shape(p - offset) / softness, 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, Rgba{0.05f, 0.08f, 0.12f, opacity}, coverage);
        }
}

std::vector<std::uint8_t> Canvas::Rgba8() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    const auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (const Rgba& p : pixels_) {
        bytes.push_back(byte(p.r));
        bytes.push_back(byte(p.g));
        bytes.push_back(byte(p.b));
        bytes.push_back(byte(p.a));
    }
    return bytes;
}

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius)
{
    // Symmetry folds p into one quadrant; the box is shrunk by the corner radius here and grown
    // back by it below, which rounds the corners.
    const Vec2 q = glm::abs(p - centre) - halfSize + Vec2{cornerRadius};
    return glm::length(glm::max(q, Vec2{0.f})) + std::min(std::max(q.x, q.y), 0.f) - cornerRadius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius)
{
    const Vec2 pa = p - a, ba = b - a;
    // Nearest point of the segment as a fraction of its length; a and b must differ, or this
    // divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - radius;
}

float Polygon(Vec2 p, std::span<const Vec2> v)
{
    // Distance to the nearest edge, negative inside (even-odd rule).
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // Only an edge with ends on different sides of p.y counts, so a horizontal one never
        // reaches the division and a shared corner is not counted twice.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}

float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth) { return std::abs(glm::length(p - centre) - radius) - halfWidth; }

Paint VerticalGradient(float y0, const Rgba& top, float y1, const Rgba& bottom)
{
    // Mix clamps the fraction, so the end colours continue beyond y0 and y1, which must differ.
    return [=](Vec2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

Paint Ball(Vec2 centre, float radius, const Rgba& base)
{
    return [=](Vec2 p) {
        const Vec2 light = centre + Vec2{-0.35f, -0.4f} * radius;
        const float towardsLight = 1.f - std::clamp(glm::length(p - light) / (radius * 1.4f), 0.f, 1.f);
        // The darkening begins at 70% of the radius and is full at the rim.
        const float rim = std::clamp((glm::length(p - centre) / radius - 0.7f) / 0.3f, 0.f, 1.f);
        Rgba c = Mix(base, Rgba{1, 1, 1, base.a}, towardsLight * 0.45f);
        return Mix(c, Rgba{base.r * 0.55f, base.g * 0.55f, base.b * 0.6f, base.a}, rim * 0.6f);
    };
}

}  // namespace promo
