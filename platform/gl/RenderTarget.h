#pragma once
// Where a frame is drawn: an offscreen colour and depth target (multisampled when asked), then
// resolved into a plain colour texture. The resolved frame is what goes on screen and what a
// screenshot reads, so a capture taken between frames shows the last frame whole.
#include <cstdint>
#include <vector>

#include "platform/gl/GlObjects.h"

namespace engine::gl {

class RenderTarget {
public:
    // Makes (or remakes) the buffers for this size; false, with a log line, when GL refuses.
    bool Resize(int width, int height, int samples);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // Binds the drawing framebuffer with a viewport over all of it.
    void BindForDrawing() const;
    // Resolves the multisampled frame into the colour texture.
    void Resolve() const;
    // The resolved frame's colour (what FramePresenter puts on the window); 0 before Resize.
    GLuint colorTexture() const { return resolvedColor_.id(); }
    // Where drawing into this target goes (the multisampled frame when it has one).
    GLuint drawFramebuffer() const { return samples_ > 0 ? multisampled_.id() : resolved_.id(); }
    // The resolved frame, rows from the top, alpha forced opaque.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    int width_ = 0, height_ = 0, samples_ = 0;
    Framebuffer multisampled_;
    Renderbuffer multisampledColor_;
    Renderbuffer multisampledDepth_;
    Framebuffer resolved_;
    TextureName resolvedColor_;
    Renderbuffer resolvedDepth_;
};

}  // namespace engine::gl
