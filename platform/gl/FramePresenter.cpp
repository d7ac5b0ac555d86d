/*
 * Draws a finished frame's texture into a framebuffer with one triangle. Create builds the
 * program, the vertex array and a nearest-filter sampler once; Present then reuses them each time.
 * It turns off the state that could hide or blend the triangle, and turns back on only culling and
 * depth testing, so blending and the scissor test stay off afterwards.
 */
#include "platform/gl/FramePresenter.h"

#include "platform/gl/ShaderSources.h"

namespace engine::gl {

std::unique_ptr<FramePresenter> FramePresenter::Create(std::string& error)
{
    std::unique_ptr<FramePresenter> p(new FramePresenter());
    p->program_ = ShaderProgram::Build("present", shaders::kPresentVertex, shaders::kPresentFragment, error);
    if (!p->program_) return nullptr;
    p->program_->Use();
    // Unit 0 is the one Present binds the frame's texture to.
    p->program_->SetSampler("uFrame", 0);
    p->destinationSize_ = p->program_->Uniform("uDestinationSize");
    glUseProgram(0);
    // The triangle's corners come from gl_VertexID; GL ES still wants a vertex array bound.
    p->vao_ = MakeVertexArray();
    glGenSamplers(1, &p->nearest_);
    glSamplerParameteri(p->nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(p->nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(p->nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(p->nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Returning here destroys p, which frees the sampler and the other GL objects made so far.
    if (!CheckErrors("frame presenter set-up")) {
        error = "GL errors while setting up the frame presenter";
        return nullptr;
    }
    return p;
}

FramePresenter::~FramePresenter()
{
    if (nearest_) glDeleteSamplers(1, &nearest_);
}

void FramePresenter::Present(const RenderTarget& frame, GLuint framebuffer, int width, int height) const
{
    if (!program_ || frame.colorTexture() == 0) return;
    // The passes set what they need, but some expect what they left: give back cull and depth.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE), depth = glIsEnabled(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    program_->Use();
    glUniform2f(destinationSize_, float(width), float(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.colorTexture());
    const bool sameSize = width == frame.width() && height == frame.height();
    // A bound sampler object overrides the texture's own filtering; 0 leaves the texture's
    // settings in force, for the scaled case.
    glBindSampler(0, sameSize ? nearest_ : 0);
    glBindVertexArray(vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Left bound, the sampler would force nearest filtering on whatever texture is used on unit 0
    // next.
    glBindSampler(0, 0);
    glUseProgram(0);
    if (culling) glEnable(GL_CULL_FACE);
    if (depth) glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
