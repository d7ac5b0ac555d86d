#pragma once
// A linked GLSL ES 3.00 program. Attribute locations are fixed in the sources (layout
// qualifiers), so only uniforms are looked up, once, by the code that uses the program.
#include <optional>
#include <string>
#include <string_view>

#include "platform/gl/GlObjects.h"

namespace engine::gl {

class ShaderProgram {
public:
    // Compiles and links; on failure `error` holds the compiler's log, with the program's name.
    // `defines` ("#define X 1\n" lines) go in after each source's #version line.
    static std::optional<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                              std::string_view fragmentSource, std::string& error, std::string_view defines = {});

    GLuint id() const { return program_.id(); }
    void Use() const { glUseProgram(program_.id()); }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }
    // Binds a sampler uniform to a texture unit (program in use).
    void SetSampler(const char* name, int unit) const;
    const std::string& name() const { return name_; }

private:
    ProgramName program_;
    std::string name_;
};

}  // namespace engine::gl
