#pragma once
// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards), like the screen.
#include "platform/core/MathUtil.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges count as inside, so a point on a shared border hits both neighbours.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const { return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y; }
    // The common part; an empty rectangle (zero size) when they do not meet.
    Rect Intersect(const Rect& o) const;
    // The smallest rectangle holding both.
    Rect Encapsulate(const Rect& o) const;
    bool Empty() const { return width <= 0 || height <= 0; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
