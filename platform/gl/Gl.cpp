/*
 * Wraps the GL calls that need bookkeeping: error checks, context queries and draws. DrawElements
 * and DrawArrays issue the call and add to the one counter that Draws returns, which keeps adding
 * up until its Reset is called. The counter and the set of reported errors are plain statics
 * without a lock around their use.
 */
#include "platform/gl/Gl.h"

#include <cstring>
#include <set>

#include "platform/core/Log.h"

namespace engine::gl {
namespace {

const char* ErrorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "invalid enum";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
    case GL_OUT_OF_MEMORY: return "out of memory";
    default: return "unknown error";
    }
}

long long TrianglesOf(GLenum mode, long long count)
{
    // Six vertices make 2 triangles as a list and 4 as a strip or fan; points and lines count as
    // 0.
    return mode == GL_TRIANGLES ? count / 3 : (mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN) ? count - 2 : 0;
}

}  // namespace

bool CheckErrors(std::string_view where)
{
    // A broken call repeats every frame; say so once per place and error.
    static std::set<std::string> reported;
    bool clean = true;
    // glGetError hands back one recorded error per call, so the loop runs until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        clean = false;
        std::string line = "GL: " + std::string(ErrorName(error)) + " in " + std::string(where);
        if (reported.insert(line).second) Log::Error(line);
    }
    return clean;
}

std::string ContextDescription()
{
    auto text = [](GLenum name) {
        const auto* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

bool HasEs3()
{
    const auto* version = glGetString(GL_VERSION);
    if (!version) return false;
    // "OpenGL ES 3.2 Mesa ..."
    const char* text = reinterpret_cast<const char*>(version);
    const char* es = std::strstr(text, "OpenGL ES ");
    if (!es) return false;
    // "OpenGL ES " is 10 characters long, so es[10] is the major version's digit: '3' in "OpenGL
    // ES 3.2" passes, '2' does not.
    return es[10] >= '3' && es[10] <= '9';
}

DrawCounter& Draws()
{
    static DrawCounter counter;
    return counter;
}

void DrawElements(GLenum mode, GLsizei count, GLenum type, std::size_t offsetBytes, GLsizei instances)
{
    if (count <= 0 || instances <= 0) return;
    if (instances == 1) glDrawElements(mode, count, type, BufferOffset(offsetBytes));
    else glDrawElementsInstanced(mode, count, type, BufferOffset(offsetBytes), instances);
    auto& d = Draws();
    ++d.drawCalls;
    // An instanced draw is one call but counts every copy: 36 indices as triangles with 10
    // instances add 120.
    d.triangles += TrianglesOf(mode, count) * instances;
}

void DrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (count <= 0) return;
    glDrawArrays(mode, first, count);
    auto& d = Draws();
    ++d.drawCalls;
    d.triangles += TrianglesOf(mode, count);
}

}  // namespace engine::gl
