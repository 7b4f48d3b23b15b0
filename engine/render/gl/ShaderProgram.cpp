/*
 * Builds OpenGL programs from source text and owns them. Build compiles both stages, links them
 * and hands back an object, or null with a one-line reason, having deleted what it made so far.
 * Afterwards Use makes the program current and Uniform gives the locations to write to, so Use has
 * to come before the glUniform calls. A context must be current throughout, including at
 * destruction.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 without a log; at least one zeroed
    // character keeps the text a valid empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    // The first line names the first fault; the rest usually follows from it.
    if (const size_t end = log.find('\n'); end != std::string::npos) log.resize(end);
    return log.empty() ? "no message from the driver" : log;
}

// Returns 0 on failure, with the shader deleted and the reason in error; otherwise the caller owns
// the shader.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, const char* vertexSource,
                                                    const char* fragmentSource,
                                                    std::string& error) {
    const std::string what = "the " + std::string(name) + " shader";
    std::string cause;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, cause);
    if (!vertex) {
        error = what + "'s vertex stage does not compile: " + cause;
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, cause);
    if (!fragment) {
        glDeleteShader(vertex);
        error = what + "'s fragment stage does not compile: " + cause;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // OpenGL delays deletion while a shader is attached, so both go away together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = what + " does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// Locations are fixed once a program is linked, so caching is sound. A missing uniform's -1 is
// cached as well and is not asked for again.
int ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace Engine
