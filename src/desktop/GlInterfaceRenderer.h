#pragma once

#include "desktop/GlProgram.h"
#include "desktop/PixelRegion.h"

#include "desktop/GlApi.h"
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace engine {
class Graphic;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace desktop {

class GlTextureCache;
class TextRasterizer;

// Draws the interface over the whole drawable: every visible graphic of the draw list in its order,
// as quads on the rectangles' world corners (interface world space is screen pixels). Consecutive quads
// with the same texture share one draw call; the vertices of a frame go up in one buffer upload.
class GlInterfaceRenderer {
public:
    GlInterfaceRenderer(TextRasterizer& text, GlTextureCache& textures);
    GlInterfaceRenderer(const GlInterfaceRenderer&) = delete;
    GlInterfaceRenderer& operator=(const GlInterfaceRenderer&) = delete;
    ~GlInterfaceRenderer();

    // Compiles the program and makes the vertex buffer; false (after logging what failed) on failure.
    bool Initialise();

    // Draws the interface with alpha blending and no depth test into the current framebuffer; only the quads
    // that reach `clip` are sent, the frame's scissor keeping the rest of the picture as it was.
    void Draw(const std::vector<engine::Graphic*>& graphics, int drawableWidth, int drawableHeight,
              const PixelRegion& clip);

private:
    // One corner of a quad. `local` is the corner's offset from the quad's centre in pixels, which the
    // fragment shader compares with `halfSize` and `radius` to round the corners.
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 local;
        glm::vec2 halfSize;
        float radius;
        glm::vec4 color;
    };

    // A run of quads drawn with one texture.
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };

    void AddImage(const engine::Image& image, glm::vec4 color);
    void AddText(const engine::Text& text, glm::vec4 color);
    // Adds the quad over local rectangle [min, max] of a rect with local-to-world matrix `m`.
    void AddQuad(GLuint texture, const glm::mat4& m, glm::vec2 min, glm::vec2 max, float radiusUnits, glm::vec4 color);
    // Adds a quad from its world corners (bottom left, top left, top right, bottom right), unless it lies
    // wholly outside the frame's clip.
    void AddCorners(GLuint texture, const std::array<glm::vec2, 4>& corners, float radiusPixels, glm::vec4 color);

    TextRasterizer& text;
    GlTextureCache& textures;
    GlProgram program;
    GLint screenSize = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::vector<Vertex> vertices;  // keeps its capacity between frames
    std::vector<Batch> batches;
    // The pixels the frame being drawn may change.
    PixelRegion frameClip;
    // The images' pictures of the frame, painted ahead together.
    std::vector<const engine::Texture*> pictures;
};

}  // namespace desktop
