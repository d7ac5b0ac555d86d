#pragma once
// Puts a finished frame on the window: one screen-filling triangle that reads the frame's
// texture, texel for pixel at the same size and filtered when the window's size differs.
//
// glBlitFramebuffer did this before. A software rasteriser (llvmpipe) turns a blit into a shader
// of its own which Mesa's shader cache does not keep: 40-70 ms of compiling in the first frame of
// every run. This program is ours, so the driver's cache keeps it from one run to the next.
#include <memory>
#include <optional>
#include <string>

#include "platform/gl/GlObjects.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"

namespace engine::gl {

class FramePresenter {
public:
    // None, with `error`, when the program does not build.
    static std::unique_ptr<FramePresenter> Create(std::string& error);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Draws `frame`'s colour over all of `framebuffer` (0: the window), `width` x `height`.
    void Present(const RenderTarget& frame, GLuint framebuffer, int width, int height) const;

private:
    FramePresenter() = default;
    std::optional<ShaderProgram> program_;
    GLint destinationSize_ = -1;
    VertexArray vao_;
    GLuint nearest_ = 0;  // a sampler: the same size copies texels exactly
};

}  // namespace engine::gl
