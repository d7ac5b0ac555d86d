#pragma once
// GL names owned like values: each wrapper deletes its object when it goes, and moves but does
// not copy. They must be made and dropped while the context that owns them is current.
#include <utility>

#include "platform/gl/Gl.h"

namespace engine::gl {

template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint id) : id_(id) {}
    Handle(Handle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset()
    {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);
void DeleteProgram(GLuint id);

using Buffer = Handle<DeleteBuffer>;
using VertexArray = Handle<DeleteVertexArray>;
using TextureName = Handle<DeleteTexture>;
using Framebuffer = Handle<DeleteFramebuffer>;
using Renderbuffer = Handle<DeleteRenderbuffer>;
using ProgramName = Handle<DeleteProgram>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
TextureName MakeTexture();
Framebuffer MakeFramebuffer();
Renderbuffer MakeRenderbuffer();

// A buffer that is refilled every frame: grows when the data does not fit, reuses its storage
// otherwise.
class StreamBuffer {
public:
    explicit StreamBuffer(GLenum target = GL_ARRAY_BUFFER) : target_(target) {}
    // Binds the buffer and uploads `bytes`.
    void Upload(const void* data, std::size_t bytes);
    void Bind() const;
    GLuint id() const { return buffer_.id(); }

private:
    GLenum target_;
    Buffer buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace engine::gl
