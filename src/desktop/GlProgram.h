#pragma once

#include "desktop/GlApi.h"

#include <string_view>

namespace desktop {

// One linked vertex + fragment shader program; it owns the GL name and deletes it with a current context.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links the two stages; on failure logs the GL info log under `name` and returns false.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);

    // Makes this the current program.
    void Use() const { glUseProgram(id); }

    // The location of a uniform, or -1 when the program has none by that name (setting -1 is ignored by GL).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id = 0;
};

}  // namespace desktop
