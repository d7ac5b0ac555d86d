#pragma once
// The one place the OpenGL ES 3.0 header comes in. Only GL ES 3.0 and GLSL ES 3.00 are used, so
// the same renderer can serve phones and the web; it needs a current context and nothing else
// (no window system here).
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::gl {

// Logs the GL errors raised since the last check, one line naming the place. False if any.
bool CheckErrors(std::string_view where);

// Byte offsets into a bound buffer, as the attribute and draw calls take them.
inline const void* BufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// What the current context is: "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)".
std::string ContextDescription();
// True when the current context offers at least GL ES 3.0.
bool HasEs3();

// Every draw the renderer issues goes through these, so a frame's draw calls can be counted.
struct DrawCounter {
    int drawCalls = 0;
    long long triangles = 0;
    void Reset() { *this = {}; }
};
DrawCounter& Draws();
void DrawElements(GLenum mode, GLsizei count, GLenum type, std::size_t offsetBytes, GLsizei instances = 1);
void DrawArrays(GLenum mode, GLint first, GLsizei count);

}  // namespace engine::gl
