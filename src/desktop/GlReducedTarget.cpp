/*
 * Draws part of a window at a fraction of its resolution and stretches the result back over it.
 * Begin works out the reduced region, makes sure of the program and storage and leaves the
 * framebuffer bound; the caller then draws through the returned mapping and hands the same clip
 * and mapping to Show. Once the program or the framebuffer has failed, `usable` stays false and
 * Begin returns nothing from then on.
 */
#include "desktop/GlReducedTarget.h"

#include "desktop/GlSceneTarget.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
// The pixels idle motion is drawn with at least: a phone's 540 x 960.
constexpr double kIdlePixels = 540.0 * 960.0;
// The filter reads one pixel of the target around the region it scales up.
constexpr int kMargin = 1;

// A rectangle covering the viewport, its corners made from the vertex index; u_Area is the part of the
// picture it shows (left, bottom, width, height, as fractions of the picture).
const char* const kScaleVertex = R"(#version 330 core
uniform vec4 u_Area;
out vec2 v_Uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_Uv = u_Area.xy + corner * u_Area.zw;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kScaleFragment = R"(#version 330 core
uniform sampler2D u_Picture;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = texture(u_Picture, v_Uv); }
)";
}  // namespace

// The pixel count falls with the square of the divisor, hence the root: 3840 x 2160 has 16 times
// kIdlePixels and gives 4, while 2560 x 1440 has about 7.1 times and gives 2 (2.67 rounded down).
int GlReducedTarget::DivisorFor(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return 1;
    const double pixels = double(drawableWidth) * double(drawableHeight);
    return std::max(1, int(std::floor(std::sqrt(pixels / kIdlePixels))));
}

GlReducedTarget::~GlReducedTarget() {
    Release();
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
}

std::optional<GlReducedTarget::Bound> GlReducedTarget::Begin(const PixelRegion& clip, int divisor, int drawableWidth,
                                                   int drawableHeight) {
    if (divisor <= 1 || !usable || clip.Empty() || !BuildProgram()) return std::nullopt;
    // Rounding the clip out to whole reduced pixels adds up to divisor - 1 pixels and the margin
    // another divisor; with a divisor of 2 that is at most 3, inside the 4 asked for here.
    const int edge = divisor * (kMargin + 1);
    if (clip.x < edge || clip.y < edge || clip.x + clip.width > drawableWidth - edge ||
        clip.y + clip.height > drawableHeight - edge)
        return std::nullopt;
    PixelMapping mapping{divisor, 0, 0};
    const PixelRegion mapped = mapping.Map(clip);
    const PixelRegion held{mapped.x - kMargin, mapped.y - kMargin, mapped.width + 2 * kMargin,
                           mapped.height + 2 * kMargin};
    if (!Reserve(held.width, held.height)) return std::nullopt;
    // The origin moves the held region to the framebuffer's corner: with the clip mapped to x =
    // 50, `held` starts at 49 and the clip's first reduced pixel lands at 1, after the margin.
    mapping.originX = held.x;
    mapping.originY = held.y;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return Bound{mapping, mapping.Unmap({0, 0, held.width, held.height})};
}

bool GlReducedTarget::BuildProgram() {
    if (!programTried) {
        programTried = true;
        if (program.Build("scaled scene", kScaleVertex, kScaleFragment)) {
            pictureArea = program.Uniform("u_Area");
            program.Use();
            glUniform1i(program.Uniform("u_Picture"), 0);
            // The rectangle has no vertex data, but a core profile draws nothing without a vertex
            // array bound.
            glGenVertexArrays(1, &vertexArray);
        } else {
            usable = false;
        }
    }
    return usable;
}

// Each side grows on its own: 300 x 100 followed by 100 x 200 ends at 300 x 200. It leaves
// framebuffer 0 bound whenever it allocates, so Begin binds the target afterwards.
bool GlReducedTarget::Reserve(int neededWidth, int neededHeight) {
    if (neededWidth <= width && neededHeight <= height) return true;
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    // The spin's region changes size from frame to frame: the storage only grows, to the largest yet.
    const int newWidth = std::max(width, neededWidth), newHeight = std::max(height, neededHeight);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, newWidth, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, newWidth, newHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Warning("No framebuffer for idle motion (status 0x{:x}); it is drawn at full size", status);
        usable = false;
        Release();
        return false;
    }
    width = newWidth;
    height = newHeight;
    return true;
}

void GlReducedTarget::Show(const PixelRegion& clip, const PixelMapping& mapping) const {
    const PixelRegion source = mapping.Map(clip);
    const PixelRegion shown = mapping.Unmap(source);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scaled rectangle reaches up to divisor - 1 pixels past `clip`; the scissor keeps the drawing inside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.width, clip.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(shown.x, shown.y, shown.width, shown.height);
    program.Use();
    // Fractions of the whole storage, which may be larger than the region in use: 25 pixels from x
    // = 1 in a storage 100 wide become 0.01 and 0.25.
    glUniform4f(pictureArea, float(source.x) / float(width), float(source.y) / float(height),
                float(source.width) / float(width), float(source.height) / float(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlReducedTarget::Release() {
    // A framebuffer of 0 means no storage, so repeated calls do nothing. The program and vertex
    // array stay for the next Begin.
    if (framebuffer == 0) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
    GlSceneTarget::FreeDeletedBuffers();
}

}  // namespace desktop
