#include "desktop/GlRenderer.h"

#include "desktop/TextRasterizer.h"
#include "engine/Log.h"
#include "engine/Screen.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace desktop {

GlRenderer::GlRenderer(TextRasterizer& rasterizer)
    : text(rasterizer), scene(textures), interface(rasterizer, textures) {}

bool GlRenderer::Initialise() {
    textures.Initialise();
    // glGetString may return null, which is replaced by an empty name below.
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    motionSamples = GlSceneTarget::SamplesFor(rendererName ? rendererName : "");
    if (motionSamples == 0)
        engine::Log::Info("On this software renderer the scene is multisampled only once it stands still");
    if (!scene.Initialise() || !interface.Initialise()) return false;
    // GL calls report no failure themselves; this picks up an error recorded while the buffers
    // were made.
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        engine::Log::Error("OpenGL error 0x{:x} while making the renderer's buffers", error);
        return false;
    }
    return true;
}

void GlRenderer::Draw(const DrawList& list, int drawableWidth, int drawableHeight, bool still,
                      std::optional<PixelRegion> region) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return;  // minimised: nothing to draw into
    const PixelRegion whole{0, 0, drawableWidth, drawableHeight};
    const PixelRegion clip = region ? region->Intersected(whole) : whole;
    if (clip.Empty()) return;
    if (still || !DrawSceneReduced(list, clip, drawableWidth, drawableHeight))
        DrawSceneWhole(list, clip, still, drawableWidth, drawableHeight);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.width, clip.height);
    interface.Draw(list.Graphics(), drawableWidth, drawableHeight, clip);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    textures.Collect();
    text.EndFrame();
}

void GlRenderer::DrawSceneWhole(const DrawList& list, const PixelRegion& clip, bool still, int drawableWidth,
                                int drawableHeight) {
    reducedTarget.Release();
    sceneTarget.SetSamples(still ? kStillSamples : motionSamples);
    // A renderer that draws motion without samples makes a still's for the moment it is drawn, out of the
    // process's own memory: they are made a band at a time. Frames of motion keep their target whole.
    const bool banded = still && motionSamples == 0;
    const int rows = sceneTarget.Begin(drawableWidth, drawableHeight, banded ? kStillBandBytes : 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    if (rows == 0) {
        DrawScene(list, clip, {});
    } else {
        for (int below = clip.y; below < clip.y + clip.height; below += rows) {
            const PixelRegion band = clip.Intersected({clip.x, below, clip.width, rows});
            sceneTarget.Bind();
            DrawScene(list, band, PixelMapping{1, 0, below});
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            sceneTarget.Resolve(band, below);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    // A still is drawn once and then stays on screen: its band of samples (up to 8 MB on a software renderer,
    // which has no memory of its own for them) is not held meanwhile.
    if (still) sceneTarget.SetSamples(motionSamples);
}

bool GlRenderer::DrawSceneReduced(const DrawList& list, const PixelRegion& clip, int drawableWidth,
                                  int drawableHeight) {
    // Only the idle spin on a software renderer: every pixel of it costs the processor, it never stops to be
    // looked at closely, and when it does stop the still picture is drawn whole. Play keeps every pixel.
    if (motionSamples != 0 || !engine::Screen::IdleMotion()) return false;
    const std::optional<GlReducedTarget::Bound> bound = reducedTarget.Begin(
        clip, GlReducedTarget::DivisorFor(drawableWidth, drawableHeight), drawableWidth, drawableHeight);
    if (!bound) return false;
    DrawScene(list, bound->held, bound->mapping);
    reducedTarget.Show(clip, bound->mapping);
    return true;
}

void GlRenderer::DrawScene(const DrawList& list, const PixelRegion& clip, const PixelMapping& mapping) {
    // Every step below stays inside the clip, so the pixels outside it keep the picture drawn before.
    const PixelRegion scissor = mapping.Map(clip);
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The frame stays opaque: alpha is cleared (or resolved) to 1 and nothing blends into it afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    scene.Draw(list, clip, mapping);
}

void GlRenderer::LetGoOfUndrawn() {
    // Texts go first, so that Collect already finds them dropped.
    text.DropUndrawn();
    textures.Collect();
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& png, int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        engine::Log::Error("No screenshot: the window has no pixels");
        return false;
    }
    auto rowBytes = std::size_t(drawableWidth) * 3;
    std::vector<std::uint8_t> pixels(rowBytes * std::size_t(drawableHeight));
    // Reads the window's own framebuffer, whichever one was bound for reading before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding: 541 pixels take 1623 bytes, which the default alignment of
    // 4 would stretch to 1624.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableWidth, drawableHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads the bottom row first; PNG starts at the top.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays. The
    // size check above keeps the height at 1 or more, so the subtraction cannot wrap.
    for (std::size_t top = 0, bottom = std::size_t(drawableHeight) - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), &pixels[top * rowBytes], rowBytes);
        std::memcpy(&pixels[top * rowBytes], &pixels[bottom * rowBytes], rowBytes);
        std::memcpy(&pixels[bottom * rowBytes], row.data(), rowBytes);
    }
    if (stbi_write_png(png.c_str(), drawableWidth, drawableHeight, 3, pixels.data(), int(rowBytes)) == 0) {
        engine::Log::Error("Could not write the screenshot {}", png.string());
        return false;
    }
    engine::Log::Info("Screenshot saved to {}", png.string());
    return true;
}

}  // namespace desktop
