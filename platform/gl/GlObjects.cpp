#include "platform/gl/GlObjects.h"

namespace engine::gl {

void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
void DeleteProgram(GLuint id) { glDeleteProgram(id); }

Buffer MakeBuffer()
{
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer{id};
}

VertexArray MakeVertexArray()
{
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray{id};
}

TextureName MakeTexture()
{
    GLuint id = 0;
    glGenTextures(1, &id);
    return TextureName{id};
}

Framebuffer MakeFramebuffer()
{
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer{id};
}

Renderbuffer MakeRenderbuffer()
{
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer{id};
}

void StreamBuffer::Bind() const { glBindBuffer(target_, buffer_.id()); }

void StreamBuffer::Upload(const void* data, std::size_t bytes)
{
    if (!buffer_) buffer_ = MakeBuffer();
    glBindBuffer(target_, buffer_.id());
    // Room to grow, so a slowly growing list does not reallocate every frame. Fresh storage each
    // time (orphaning) keeps the driver from waiting for last frame's draws.
    if (bytes > capacity_) capacity_ = bytes + bytes / 2;
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
