#pragma once
// A picture drawn in code from flat vector shapes: the interface's icons, panels and art are
// painted with this at start-up and handed to the renderer as textures.
//
// Drawing units run from the top-left corner, y downwards, as in most drawing tools; `scale`
// pixels make one unit, so art designed on a 100-unit grid is painted at any pixel size.
// A path is built, then filled, stroked or erased, which consumes it:
//
//   VectorPicture p(128, 128, 1.28f);   // a 100 x 100 grid at 128 pixels
//   p.Circle({50, 50}, 40).Fill(colors::White);
//   p.RoundedRect({30, 30}, {40, 40}, 8).Erase();
//
// Antialiased by Cairo. Pixels() gives straight-alpha RGBA rows from the bottom up (the
// texture order) with colour carried into the transparent pixels, so filtered edges never
// darken.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class VectorPicture {
public:
    enum class Cap { Butt, Round, Square };
    enum class Join { Miter, Round, Bevel };

    VectorPicture(int width, int height, float scale = 1.f);
    ~VectorPicture();
    VectorPicture(const VectorPicture&) = delete;
    VectorPicture& operator=(const VectorPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Path building, in units. Angles in degrees, clockwise on screen from the +x axis.
    VectorPicture& MoveTo(Vec2 p);
    VectorPicture& LineTo(Vec2 p);
    VectorPicture& CurveTo(Vec2 control1, Vec2 control2, Vec2 end);
    VectorPicture& Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees);
    VectorPicture& ArcNegative(Vec2 centre, float radius, float fromDegrees, float toDegrees);
    VectorPicture& Close();
    VectorPicture& Circle(Vec2 centre, float radius);
    VectorPicture& Ellipse(Vec2 centre, Vec2 radii);
    VectorPicture& Box(Vec2 topLeft, Vec2 size);
    VectorPicture& RoundedRect(Vec2 topLeft, Vec2 size, float radius);
    // Corner radii in the order top-left, top-right, bottom-right, bottom-left.
    VectorPicture& RoundedRect(Vec2 topLeft, Vec2 size, Vec4 radii);
    VectorPicture& Polygon(const std::vector<Vec2>& points);
    // The outline of the text, centred on `centre` horizontally with its baseline at centre.y.
    VectorPicture& TextPath(const std::string& text, const std::string& family, float size, Vec2 centre, bool bold = true);

    // Where overlapping parts of one path count as holes (rings, cut-out letters).
    VectorPicture& EvenOdd(bool on = true);

    // Painting consumes the path.
    void Fill(Color color);
    // A linear blend from `from` at point a to `to` at point b.
    void FillGradient(Color from, Vec2 a, Color to, Vec2 b);
    void Stroke(Color color, float width, Cap cap = Cap::Round, Join join = Join::Round);
    // Fills, then strokes the same path (an outlined shape).
    void FillAndStroke(Color fill, Color line, float width);
    // Makes what the path covers transparent again.
    void Erase();

    // The drawing transform, saved and restored as a stack.
    VectorPicture& Save();
    VectorPicture& Restore();
    VectorPicture& Translate(Vec2 by);
    VectorPicture& Rotate(float degrees);
    VectorPicture& Scale(Vec2 by);

    // Softens the whole picture by about `radius` pixels (soft shadows).
    void Blur(float radius);

    std::vector<std::uint8_t> Pixels() const;

private:
    struct Surface;
    std::unique_ptr<Surface> s_;
    int width_, height_;
};

}  // namespace engine::ui
