// The yardstick of the whole-process figures (tools/idle_figures.py): the least a game on SDL2 + OpenGL 3.3
// core pays before it draws anything of its own. It opens a portrait window, clears it (with --shader also
// draws one triangle through a one-line GLSL program, the least any GL 3.3 core game compiles), shows that
// one frame and then waits for the window to close, drawing again only when the window is exposed.
//
// Build: cmake --build build --target gl_baseline   (built with the tests)
// Run:   build/gl_baseline [--shader] [--size WxH]

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float(gl_VertexID % 2), float(gl_VertexID / 2));
    gl_Position = vec4(corner * 1.2 - 0.6, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(1.0, 0.55, 0.2, 1.0); }
)";

GLuint Stage(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The one-triangle program, or 0 when it does not link.
GLuint Program() {
    GLuint vertex = Stage(GL_VERTEX_SHADER, kVertex);
    GLuint fragment = Stage(GL_FRAGMENT_SHADER, kFragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

void Draw(SDL_Window* window, GLuint program, GLuint vertexArray, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.063f, 0.075f, 0.133f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (program != 0) {
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(window);
}

}  // namespace

int main(int argc, char** argv) {
    bool shader = false;
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        bool understood = false;
        if (std::strcmp(argv[i], "--shader") == 0) {
            shader = understood = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            understood = std::sscanf(argv[++i], "%5dx%5d", &width, &height) == 2 && width > 0 && height > 0;
        }
        if (!understood) {
            std::fprintf(stderr, "usage: gl_baseline [--shader] [--size WxH]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("gl_baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "No GL 3.3 core window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    GLuint program = shader ? Program() : 0;
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    Draw(window, program, vertexArray, width, height);
    for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            Draw(window, program, vertexArray, width, height);
    }
    glDeleteVertexArrays(1, &vertexArray);
    if (program != 0) glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
