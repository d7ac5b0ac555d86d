#pragma once
// A small painter of flat shapes for the sister-game icons. A shape is a signed distance in
// pixels (negative inside); filling it paints its inside with an antialiased edge, over what is
// already there. Coordinates are pixels from the top-left corner.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"

namespace promo {

using engine::Vec2;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight alpha
};

// #RRGGBB with an opacity.
Rgba Hex(std::uint32_t rgb, float alpha = 1.f);
Rgba Mix(const Rgba& a, const Rgba& b, float t);

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Rgba(Vec2)>;

class Canvas {
public:
    Canvas(int width, int height);

    void Fill(const Shape& shape, const Rgba& color);
    void Fill(const Shape& shape, const Paint& paint);
    // The shape moved by `offset`, in translucent black: a soft drop shadow.
    void Shadow(const Shape& shape, Vec2 offset, float opacity, float softness = 6.f);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8 rows from the top, as picture files hold them.
    std::vector<std::uint8_t> Rgba8() const;

private:
    void Blend(int x, int y, const Rgba& color, float coverage);

    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Signed distances.
float Circle(Vec2 p, Vec2 centre, float radius);
float Box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius = 0.f);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, std::span<const Vec2> corners);
float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }

// Colour changing from `top` to `bottom` between the heights y0 and y1.
Paint VerticalGradient(float y0, const Rgba& top, float y1, const Rgba& bottom);
// A ball lit from the upper left: `base` in the middle, lighter towards the light, darker at the rim.
Paint Ball(Vec2 centre, float radius, const Rgba& base);

}  // namespace promo
