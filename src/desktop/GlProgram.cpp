/*
 * Turns a pair of GLSL sources into a linked program and logs the driver's message when either
 * step fails. Build sends both sources through Compile, links the results and stores the program
 * in `id` only once linking has succeeded, so a failed rebuild leaves the earlier program in
 * place. A GL context has to be current throughout, the destructor included.
 */
#include "desktop/GlProgram.h"

#include "engine/Log.h"

#include <string>

namespace desktop {
namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null, and is 0 without a log; one byte at least keeps the
    // buffer valid. `written` leaves the null out, so the resize drops it.
    std::string log(std::size_t(length > 1 ? length : 1), '\0');
    GLsizei written = 0;
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(log.size()), &written, log.data());
    else
        glGetShaderInfoLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(std::size_t(written));
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    const std::string translated = ShaderForThisGl(source);
    const char* text = translated.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    engine::Log::Error("Shader '{}' ({} stage) does not compile: {}", name,
                       stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id != 0) glDeleteProgram(id);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("Shader '{}' does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (id != 0) glDeleteProgram(id);
    id = program;
    return true;
}

}  // namespace desktop
