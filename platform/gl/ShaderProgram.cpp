/*
 * Compiles a pair of GLSL sources and links them into one program, reporting failures as a single
 * line of text. Build runs Compile for the vertex stage and then the fragment stage, links the
 * two, and puts the program's name in front of whichever log explains a failure. It makes GL calls
 * throughout, so a context must be current.
 */
#include "platform/gl/ShaderProgram.h"

#include <array>
#include <vector>

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing null in the length, so 1 means an empty log.
    if (length <= 1) return "no log";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    // One line: the log's own line breaks would split the message.
    for (char& c : log)
        if (c == '\n' || c == '\r') c = ' ';
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view defines, std::string& error)
{
    // 0 is never a valid shader name, so Compile returns it for failure.
    const GLuint shader = glCreateShader(stage);
    // The #version line must stay first.
    const std::size_t versionEnd = defines.empty() ? 0 : source.find('\n') + 1;
    // For "#version 300 es\n" the newline is at 15, so the first part is 16 characters and the
    // defines start a line of their own. Without defines the whole source is the third part.
    const std::array<std::string_view, 3> parts{source.substr(0, versionEnd), defines, source.substr(versionEnd)};
    std::array<const char*, 3> texts{};
    std::array<GLint, 3> lengths{};
    GLsizei count = 0;
    // The views need not end in a null, so GL gets explicit lengths; empty parts are skipped.
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        texts[static_cast<std::size_t>(count)] = part.data();
        lengths[static_cast<std::size_t>(count++)] = static_cast<GLint>(part.size());
    }
    glShaderSource(shader, count, texts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log has to be read before the shader is deleted.
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                                  std::string_view fragmentSource, std::string& error, std::string_view defines)
{
    std::string stageError;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, stageError);
    // A failed vertex stage skips this one, so stageError keeps the vertex log.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, stageError) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        error = "shader " + std::string(name) + ": " + stageError;
        return std::nullopt;
    }
    ShaderProgram program;
    program.name_ = name;
    program.program_ = ProgramName{glCreateProgram()};
    glAttachShader(program.id(), vertex);
    glAttachShader(program.id(), fragment);
    glLinkProgram(program.id());
    // Deleting an attached shader only marks it; GL frees it once the program lets go of it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader " + std::string(name) + ": link: " + InfoLog(program.id(), true);
        return std::nullopt;
    }
    return program;
}

void ShaderProgram::SetSampler(const char* uniform, int unit) const
{
    // A variant may lack the uniform, such as uShadowMap when SHADOW_TAPS is 0; the location is
    // then -1 and nothing is set.
    const GLint location = Uniform(uniform);
    if (location >= 0) glUniform1i(location, unit);
}

}  // namespace engine::gl
