#pragma once
// What the renderer draws for the interface this frame, back to front. Each item carries its
// place on screen and its final colours; the renderer reads the sprite, fill, text layout or
// particles from the element it points at.
#include <array>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace engine {
class ParticleSystem;
}

namespace engine::ui {

class Graphic;
class Image;
class Text;
class SoftMask;

struct DrawItem {
    enum class Kind { Image, Text, Particles };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;           // Image or Text
    const ParticleSystem* particles = nullptr;  // Particles
    int sortingOrder = 0;                       // of the canvas layer it belongs to
    int order = 0;                              // position in the list

    // The element's rectangle on screen in pixels: lower-left, upper-left, upper-right,
    // lower-right (a rotated or scaled element gives a general quad).
    std::array<Vec2, 4> corners{};
    // Local units of the element (relative to its pivot) to screen pixels: for sliced borders,
    // text line origins and particle positions (particles simulated in world space are in
    // pixels already).
    Mat4 localToScreen{1.f};
    // Pixels per local unit along x (font sizes and borders scale with it).
    float pixelScale = 1.f;

    Color color = colors::White;          // colour x tint x group alpha
    std::array<Color, 4> cornerColors{};  // color x gradient, per corner as above

    // The drop shadow and the text outline of the graphic (Shadow, Outline on its object), in
    // local units; their colours fade with the graphic. A clear colour means none.
    Color shadowColor = colors::Clear;
    Vec2 shadowOffset{0.f};
    Color outlineColor = colors::Clear;
    float outlineWidth = 0.f;

    bool clipped = false;
    Rect clipRect;  // pixels
    float clipSoftness = 0.f;
    const SoftMask* softMask = nullptr;

    const Image* image() const;
    const Text* text() const;
};

// Lays the canvases out and lists what to draw. Fully transparent, fully clipped and empty
// text items are left out.
std::vector<DrawItem> BuildDrawList();

}  // namespace engine::ui
