#pragma once

// The OpenGL the renderer is written against: 3.3 core through epoxy on the desktop, OpenGL ES 3.0 (WebGL 2)
// in the browser. The renderer's code is one; what the two lack of each other is answered here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Named for the desktop's code path, which kGlTextureSwizzle keeps from running here.
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <string>
#include <string_view>

namespace desktop {

// Whether textures can be swizzled (WebGL 2 cannot): without it a text's coverage goes up as white RGBA.
#ifdef __EMSCRIPTEN__
inline constexpr bool kGlTextureSwizzle = false;
#else
inline constexpr bool kGlTextureSwizzle = true;
#endif

// A shader written for GLSL 3.30 core as this GL compiles it: in GLSL ES 3.00 its version line becomes the
// ES one with the default precisions that GLSL 3.30 implies.
inline std::string ShaderForThisGl(const char* source) {
#ifdef __EMSCRIPTEN__
    constexpr std::string_view kCore = "#version 330 core";
    std::string text(source);
    if (text.compare(0, kCore.size(), kCore) == 0)
        text.replace(0, kCore.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                      "precision highp sampler2D;");
    return text;
#else
    return source;
#endif
}

// Feeds vertex attribute `location` with `components` floats found `offset` bytes into each `stride`-byte record
// of the bound array buffer, one record per vertex, or per drawn copy when `perCopy`.
inline void GlFloatAttribute(GLuint location, GLint components, std::size_t stride, std::size_t offset,
                             bool perCopy = false) {
    glEnableVertexAttribArray(location);
    // GL takes offsets into the bound buffer as pointers.
    const void* pointer = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, GLsizei(stride), pointer);
    if (perCopy) glVertexAttribDivisor(location, 1);
}

}  // namespace desktop
