/*
 * Turns a frame's interface graphics into textured, tinted quads and draws them with one shader.
 * Draw first gathers: each image or text is worked out as quads of four screen corners, those
 * outside the clip are dropped, and the rest join one shared vertex list as six vertices each. A
 * batch marks a run of those vertices with the same texture, so the graphics keep their order and
 * later ones blend over earlier ones. The list then goes up in one upload, with a draw call per
 * batch. Initialise must have succeeded before Draw, which relies on its program, vertex array and
 * buffer.
 */
#include "desktop/GlInterfaceRenderer.h"

#include "desktop/GlTextureCache.h"
#include "desktop/TextRasterizer.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace desktop {
namespace {
// Positions arrive in pixels from the lower left corner and are mapped to clip space: on an 800
// pixel wide drawable, x = 600 becomes 600 / 800 * 2 - 1 = 0.5. Half size and radius are equal at
// all corners of a quad, so they pass flat.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec2 a_Local;
layout(location = 3) in vec2 a_HalfSize;
layout(location = 4) in float a_Radius;
layout(location = 5) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec2 v_Local;
flat out vec2 v_HalfSize;
flat out float v_Radius;
out vec4 v_Color;
void main() {
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
    v_Uv = a_Uv;
    v_Local = a_Local;
    v_HalfSize = a_HalfSize;
    v_Radius = a_Radius;
    v_Color = a_Color;
}
)";

// Rounded corners: the signed distance (in pixels) to the rounded rectangle fades the last pixel, so the
// curve is anti-aliased at any size.
const char* const kFragment = R"(#version 330 core
in vec2 v_Uv;
in vec2 v_Local;
flat in vec2 v_HalfSize;
flat in float v_Radius;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    vec4 color = v_Color * texture(u_Texture, v_Uv);
    if (v_Radius > 0.0) {
        vec2 q = abs(v_Local) - v_HalfSize + v_Radius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_Radius;
        color.a *= clamp(0.5 - distance, 0.0, 1.0);
    }
    o_Color = color;
}
)";

glm::vec2 WorldPoint(const glm::mat4& m, glm::vec2 local) {
    return glm::vec2(m * glm::vec4(local, 0.0f, 1.0f));
}

// Screen pixels per local unit along the rectangle's x axis (the canvas scale times every scale below it).
float PixelsPerUnit(const glm::mat4& m) {
    // The first column is where the x unit vector lands, so its length is the scale even when the
    // rectangle is rotated.
    return glm::length(glm::vec3(m[0]));
}

// The tint of a button that draws its state on this graphic.
glm::vec4 ButtonTint(const engine::Graphic& graphic) {
    // A button whose target is another graphic leaves this one alone; white changes nothing when
    // multiplied in.
    const auto* button = graphic.GetComponent<engine::Button>();
    return button && button->TargetGraphic() == &graphic ? button->CurrentTint() : glm::vec4(1.0f);
}

// A glowing graphic ("_Glow" of its material, 0 to 100, as a pressed rotation button sets it) is drawn
// lighter, up to 45% of the way to white.
glm::vec4 Glow(const engine::Graphic& graphic, glm::vec4 color) {
    // At a glow of 50 the mix is 0.5 * 0.45 = 0.225, so a channel of 0.2 rises to 0.38. Alpha is
    // kept.
    const float glow = std::clamp(graphic.Material().GetFloat("_Glow") / 100.0f, 0.0f, 1.0f);
    if (glow <= 0.0f) return color;
    const glm::vec3 lit = glm::mix(glm::vec3(color), glm::vec3(1.0f), glow * 0.45f);
    return {lit, color.w};
}

// Where a block of `size` sits inside `rect` for an alignment, as its lower left corner.
glm::vec2 Align(engine::LocalRect rect, glm::vec2 size, engine::TextAnchor anchor) {
    // The anchor counts row by row from the upper left: 5 is column 2, row 1, so spare room of 40
    // by 10 moves the block by 40 and 5. Rows are flipped because y grows upwards. A block larger
    // than the rectangle has negative spare room and overhangs by the same shares.
    int column = int(anchor) % 3;  // left, centre, right
    int row = int(anchor) / 3;     // upper, middle, lower
    glm::vec2 spare = rect.size - size;
    return rect.min + glm::vec2(spare.x * float(column) * 0.5f, spare.y * float(2 - row) * 0.5f);
}
}  // namespace

GlInterfaceRenderer::GlInterfaceRenderer(TextRasterizer& rasterizer, GlTextureCache& textureCache)
    : text(rasterizer), textures(textureCache) {}

GlInterfaceRenderer::~GlInterfaceRenderer() {
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
}

bool GlInterfaceRenderer::Initialise() {
    if (!program.Build("interface", kVertex, kFragment)) return false;
    screenSize = program.Uniform("u_ScreenSize");
    program.Use();
    // A sampler's unit is kept by the program, so setting it once is enough; it must match the
    // unit Draw activates.
    glUniform1i(program.Uniform("u_Texture"), 0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    // Each attribute call stores the array buffer bound at that moment in the vertex array, so
    // both must be bound first. Draw can then refill the buffer without describing the layout
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    GlFloatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, position));
    GlFloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    GlFloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, local));
    GlFloatAttribute(3, 2, sizeof(Vertex), offsetof(Vertex, halfSize));
    GlFloatAttribute(4, 1, sizeof(Vertex), offsetof(Vertex, radius));
    GlFloatAttribute(5, 4, sizeof(Vertex), offsetof(Vertex, color));
    glBindVertexArray(0);
    return true;
}

void GlInterfaceRenderer::Draw(const std::vector<engine::Graphic*>& graphics, int drawableWidth, int drawableHeight,
                               const PixelRegion& clip) {
    // Set before any quad is added, because AddCorners tests against it.
    frameClip = clip;
    vertices.clear();
    batches.clear();
    pictures.clear();
    for (const engine::Graphic* graphic : graphics)
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) pictures.push_back(image->Sprite().get());
    // Runs before the first texture is fetched, so the cache gets the frame's pictures together.
    // An image without a sprite leaves a null in the list.
    textures.PaintAhead(pictures);
    for (const engine::Graphic* graphic : graphics) {
        // The button's tint is applied before the glow, so a glow lightens the tinted colour.
        glm::vec4 color = Glow(*graphic, graphic->Color() * ButtonTint(*graphic));
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic))
            AddImage(*image, color);
        else if (const auto* label = dynamic_cast<const engine::Text*>(graphic))
            AddText(*label, color);
    }
    if (vertices.empty()) return;

    glViewport(0, 0, drawableWidth, drawableHeight);
    // Order alone decides what lies on top, and without culling a mirrored rectangle, whose
    // corners wind the other way, still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    glUniform2f(screenSize, float(drawableWidth), float(drawableHeight));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
    // Only blending is switched back; depth test and culling stay off for the next drawing code to
    // set.
    glDisable(GL_BLEND);
}

void GlInterfaceRenderer::AddImage(const engine::Image& image, glm::vec4 color) {
    const engine::RectTransform& rect = image.Rect();
    engine::LocalRect area = rect.Rect();
    const auto& sprite = image.Sprite();
    if (sprite && image.PreserveAspect() && sprite->Width() > 0 && sprite->Height() > 0 && area.size.x > 0.0f &&
        area.size.y > 0.0f) {
        // Letterbox: the largest box of the picture's aspect that fits, centred.
        float aspect = float(sprite->Width()) / float(sprite->Height());
        // A 200 by 100 picture has aspect 2: in a 300 by 100 area the height limits it to 200 by
        // 100, in a 100 by 100 area the width limits it to 100 by 50.
        glm::vec2 fitted = area.size.x / area.size.y > aspect ? glm::vec2(area.size.y * aspect, area.size.y)
                                                              : glm::vec2(area.size.x, area.size.x / aspect);
        area = {area.Center() - fitted * 0.5f, fitted};
    }
    AddQuad(textures.Get(sprite), rect.LocalToWorldMatrix(), area.min, area.Max(), image.CornerRadius(), color);
}

void GlInterfaceRenderer::AddText(const engine::Text& label, glm::vec4 color) {
    const engine::RectTransform& rect = label.Rect();
    glm::mat4 m = rect.LocalToWorldMatrix();
    float pixelsPerUnit = PixelsPerUnit(m);
    // A scale of zero would be divided by below, and the outline fades with the text's alpha, so
    // transparent text needs no rasterizing at all.
    if (pixelsPerUnit <= 0.0f || color.w <= 0.0f) return;
    const RasterizedText& raster = text.Rasterize(label, pixelsPerUnit);
    if (!raster.texture || raster.size.x <= 0.0f || raster.size.y <= 0.0f) return;
    GLuint texture = textures.Get(raster.texture);
    // The raster is measured in screen pixels, the rectangle in local units: 120 pixels at 1.5
    // pixels per unit are 80 units.
    glm::vec2 size = raster.size / pixelsPerUnit;
    glm::vec2 min = Align(rect.Rect(), size, label.Alignment());
    // The outline: the glyphs stamped in its colour around their place, under the text itself.
    if (label.OutlineWidth() > 0.0f) {
        glm::vec4 outline = label.OutlineColor();
        outline.w *= color.w;
        const float w = label.OutlineWidth();
        for (int i = 0; i < 8; ++i) {
            // Eight stamps, 45 degrees apart, each one outline width away in local units, so the
            // outline scales with the canvas.
            const float a = glm::two_pi<float>() * float(i) / 8.0f;
            const glm::vec2 offset = w * glm::vec2(std::cos(a), std::sin(a));
            AddQuad(texture, m, min + offset, min + offset + size, 0.0f, outline);
        }
    }

    // Rotated, skewed or mirrored text fails this test and goes through its matrix unrounded.
    bool axisAligned = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && m[0][0] > 0.0f && m[1][1] > 0.0f;
    if (!axisAligned) {
        AddQuad(texture, m, min, min + size, 0.0f, color);
        return;
    }
    // Upright text lands on whole pixels, so that each texel covers exactly one pixel and stays sharp.
    glm::vec2 corner = glm::round(WorldPoint(m, min));
    // Corner and extent are rounded separately, so the text's pixel size doesn't change with its
    // position, as it could if both ends were rounded.
    glm::vec2 extent = glm::round(size * glm::vec2(m[0][0], m[1][1]));
    const std::array<glm::vec2, 4> corners{corner, corner + glm::vec2(0.0f, extent.y), corner + extent,
                                           corner + glm::vec2(extent.x, 0.0f)};
    AddCorners(texture, corners, 0.0f, color);
}

void GlInterfaceRenderer::AddQuad(GLuint texture, const glm::mat4& m, glm::vec2 min, glm::vec2 max, float radiusUnits,
                                  glm::vec4 color) {
    const std::array<glm::vec2, 4> corners{WorldPoint(m, min), WorldPoint(m, {min.x, max.y}), WorldPoint(m, max),
                                           WorldPoint(m, {max.x, min.y})};
    AddCorners(texture, corners, radiusUnits * PixelsPerUnit(m), color);
}

void GlInterfaceRenderer::AddCorners(GLuint texture, const std::array<glm::vec2, 4>& corners, float radiusPixels,
                                     glm::vec4 color) {
    if (color.w <= 0.0f) return;
    // A pixel is drawn when its centre lies inside the quad, so a quad whose bounds end at the clip's edge
    // draws nothing in it.
    glm::vec2 low = corners[0];
    // The bounding box of a rotated quad is larger than the quad, so the test may keep one that
    // misses the clip but never drops one that reaches it.
    glm::vec2 high = corners[0];
    for (glm::vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    if (high.x <= float(frameClip.x) || high.y <= float(frameClip.y) || low.x >= float(frameClip.x + frameClip.width) ||
        low.y >= float(frameClip.y + frameClip.height))
        return;
    glm::vec2 halfSize = 0.5f * glm::vec2(glm::distance(corners[0], corners[3]), glm::distance(corners[0], corners[1]));
    // Limited to half the shorter side: a 40 by 20 quad asking for 15 gets 10, which makes its
    // short ends half circles.
    float radius = std::min({radiusPixels, halfSize.x, halfSize.y});
    constexpr std::array<glm::vec2, 4> kUv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    // Only the last batch is compared, so textures A, B, A give three batches; joining the two A
    // runs would break the drawing order.
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, GLint(vertices.size()), 0});
    // Two triangles sharing the diagonal from bottom left to top right; the indices pick from both
    // the corners and kUv, which must list them in the same order.
    for (int index : {0, 1, 2, 0, 2, 3}) {
        glm::vec2 uv = kUv[std::size_t(index)];
        vertices.push_back({corners[std::size_t(index)], uv, (uv - 0.5f) * 2.0f * halfSize, halfSize, radius, color});
    }
    batches.back().count += 6;
}

}  // namespace desktop
