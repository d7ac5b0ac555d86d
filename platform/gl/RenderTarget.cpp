/*
 * Holds a frame in one or two framebuffers. With samples above 0, drawing goes to multisampled
 * renderbuffers, and Resolve blits their colour into a framebuffer backed by a texture; with 0,
 * drawing goes straight into the latter. Reading always uses the resolved side, so a multisampled
 * frame needs Resolve between drawing and reading. Resize must succeed before the rest is used,
 * and repeating it with unchanged values keeps the buffers.
 */
#include "platform/gl/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace engine::gl {

bool RenderTarget::Resize(int width, int height, int samples)
{
    // A window of 0 x 0 gets a 1 x 1 target, since empty attachments would make the framebuffer
    // incomplete.
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Limited before the comparison below: if 8 samples are asked for and GL allows 4, samples_
    // holds 4, and the next request for 8 still matches instead of remaking everything.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (width == width_ && height == height_ && samples == samples_ && resolved_) return true;
    width_ = width;
    height_ = height;
    samples_ = samples;

    resolved_ = MakeFramebuffer();
    resolvedColor_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, resolvedColor_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColor_.id(), 0);
    resolvedDepth_.Reset();
    // Depth is attached here only when this framebuffer is drawn to directly. Otherwise it belongs
    // to the multisampled one, as the resolve copies colour alone.
    if (samples == 0) {
        resolvedDepth_ = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_.id());
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    multisampled_.Reset();
    multisampledColor_.Reset();
    multisampledDepth_.Reset();
    if (samples > 0) {
        multisampled_ = MakeFramebuffer();
        multisampledColor_ = MakeRenderbuffer();
        multisampledDepth_ = MakeRenderbuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.id());
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor_.id());
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor_.id());
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledDepth_.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_.id());
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("Renderer: cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " frame with " +
                   std::to_string(samples) + " samples");
        // Forgetting the size and the framebuffer makes the next Resize try again, even with the
        // same arguments, and ReadPixels returns nothing meanwhile.
        width_ = height_ = 0;
        resolved_.Reset();
        return false;
    }
    return true;
}

void RenderTarget::BindForDrawing() const
{
    // The viewport is context state, not part of the framebuffer, so it is set along with each
    // bind.
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? multisampled_.id() : resolved_.id());
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const
{
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.id());
    // GL ES demands identical source and target rectangles when the source is multisampled, so a
    // resolve cannot scale as well.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyInto(const RenderTarget& to) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.resolved_.id());
    const GLenum filter = to.width_ == width_ && to.height_ == height_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, to.width_, to.height_, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::PresentTo(GLuint framebuffer, int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const GLenum filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const
{
    const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> bottomUp(w * h * 4);
    // A target without a size has no pixels to read, so GL is not called.
    if (bottomUp.empty()) return bottomUp;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = w * 4;
    // GL's first row is the bottom one. With h = 3, output rows 0, 1 and 2 come from rows 2, 1 and
    // 0.
    for (std::size_t y = 0; y < h; ++y) std::copy_n(bottomUp.data() + (h - 1 - y) * row, row, topDown.data() + y * row);
    // Alpha sits at bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

}  // namespace engine::gl
