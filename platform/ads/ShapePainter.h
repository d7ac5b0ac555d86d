#pragma once
// Paints flat, anti-aliased shapes into a picture: the house ads' art, icons and the overlay's
// small pictures are drawn with it at start-up rather than shipped as files.
//
// Shapes are given in design units, y up, with (0, 0) at the lower-left corner; the picture is
// `unitsWide` units across whatever its pixel size, so art is drawn once for any resolution. A
// placement (offset and scale) moves everything drawn after it, so one figure can be painted at
// several places and sizes.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"
#include "platform/ui/Color.h"

namespace engine::ads {

class ShapePainter {
public:
    ShapePainter(int width, int height, float unitsWide);

    int width() const { return width_; }
    int height() const { return height_; }
    float unitsHigh() const { return static_cast<float>(height_) / scale_; }

    // Where later shapes land: design point p is drawn at offset + p * scale.
    void Place(Vec2 offset, float scale);
    void ResetPlacement() { Place(Vec2{0.f}, 1.f); }

    void Fill(ui::Color color);
    // Bottom colour at y0, top colour at y1, held beyond them.
    void VerticalGradient(float y0, ui::Color bottom, float y1, ui::Color top);
    void Circle(Vec2 centre, float radius, ui::Color color);
    void Ring(Vec2 centre, float radius, float thickness, ui::Color color);
    void Ellipse(Vec2 centre, Vec2 radii, ui::Color color);
    // A rectangle with rounded corners, turned by `degrees` about its centre.
    void RoundedBox(Vec2 centre, Vec2 halfSize, float radius, ui::Color color, float degrees = 0.f);
    void Box(Vec2 min, Vec2 max, ui::Color color) { RoundedBox((min + max) * 0.5f, (max - min) * 0.5f, 0.f, color); }
    // Any simple polygon (even-odd filled).
    void Polygon(std::span<const Vec2> points, ui::Color color);
    // A thick line through the points with round ends and joints.
    void Stroke(std::span<const Vec2> points, float thickness, ui::Color color);
    // A five-pointed star.
    void Star(Vec2 centre, float outerRadius, float innerRadius, ui::Color color);

    // Keeps only the part of the picture inside a rounded rectangle (transparent outside).
    void ClipToRoundedBox(Vec2 centre, Vec2 halfSize, float radius);

    // RGBA, rows from the bottom up, as textures keep them.
    std::vector<std::uint8_t> Pixels() const;
    TextureRef ToTexture(const std::string& name) const;
    // A picture that `paint` paints on a fresh painter when its pixels are first wanted, and
    // again should the renderer need them back (see Texture's painter): so `paint` owns what it
    // captures.
    static TextureRef Painted(const std::string& name, int width, int height, float unitsWide,
                              std::function<void(ShapePainter&)> paint);

private:
    // Calls `distance(point)` (design units, signed, negative inside) for the pixels of a box of
    // design space and blends the colour by the covered share of each pixel.
    template <class Distance>
    void Cover(Vec2 min, Vec2 max, ui::Color color, Distance distance);
    void Blend(int x, int y, ui::Color color, float coverage);
    Vec2 ToDesign(int x, int y) const;

    int width_, height_;
    float scale_;       // pixels per design unit of the whole picture
    Vec2 offset_{0.f};  // placement
    float placeScale_ = 1.f;
    std::vector<Vec4> pixels_;  // straight alpha
};

}  // namespace engine::ads
