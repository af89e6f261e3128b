#include "desktop/GlSceneTarget.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace desktop {
namespace {
constexpr int kHardwareSamples = 4;
// A sample's colour (RGBA8) and depth (24 bits, kept in 32).
constexpr long kSampleBytes = 8;
// llvmpipe bins in tiles of 64 pixels, so a band of whole tiles splits none.
constexpr int kTileRows = 64;
// The batches of drawing a software renderer keeps, with the buffers they use.
constexpr int kKeptBatches = 2;
}  // namespace

int GlSceneTarget::SamplesFor(std::string_view rendererName) {
    std::string name(rendererName);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    for (std::string_view software : kSoftware)
        if (name.find(software) != std::string::npos) return 0;
    return kHardwareSamples;
}

void GlSceneTarget::SetSamples(int count) {
    if (count == samples) return;
    samples = count;
    // The storage is made again for the new count, and none is held while no samples are asked for.
    Release();
}

void GlSceneTarget::Release() {
    if (framebuffer == 0) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = rows = 0;
    FreeDeletedBuffers();
}

void GlSceneTarget::FreeDeletedBuffers() {
    // A software renderer frees a deleted buffer only once the batches of drawing it keeps (the last two) no
    // longer use it; until then they keep the samples (a band's 8 MB). So the drawing is waited for and two
    // batches that change no pixel follow, each sent on its own: a depth clear of one scissored pixel of the
    // window, whose depth every frame clears again. Without them a still picture, after which nothing is drawn
    // until something changes, would keep the samples it was drawn with for as long as it stays on screen.
    glFinish();
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glDepthMask(GL_TRUE);
    for (int batch = 0; batch < kKeptBatches; ++batch) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glFlush();
    }
    glDepthMask(depthWrites);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

GlSceneTarget::~GlSceneTarget() {
    Release();
}

int GlSceneTarget::Begin(int newWidth, int newHeight, long mostBytes) {
    if (samples <= 0 || !usable || newWidth <= 0 || newHeight <= 0) return 0;
    const long fitting = mostBytes > 0 ? mostBytes / (long(newWidth) * samples * kSampleBytes) : newHeight;
    const int band = fitting >= newHeight ? newHeight : int(std::max<long>(kTileRows, fitting / kTileRows * kTileRows));
    const int newRows = std::min(band, newHeight);
    if ((newWidth != width || newHeight != height || newRows != rows) && !Resize(newWidth, newHeight, newRows))
        return 0;
    Bind();
    return rows;
}

void GlSceneTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

bool GlSceneTarget::Resize(int newWidth, int newHeight, int newRows) {
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLint count = std::min(GLint(samples), maxSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, newWidth, newRows);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, newWidth, newRows);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Warning("No multisampled framebuffer (status 0x{:x}); the scene is drawn without smoothing",
                             status);
        usable = false;
        return false;
    }
    width = newWidth;
    height = newHeight;
    rows = newRows;
    return true;
}

void GlSceneTarget::Resolve(const PixelRegion& region, int below) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const PixelRegion r = region.Intersected({0, below, width, rows});
    glBlitFramebuffer(r.x, r.y - below, r.x + r.width, r.y - below + r.height, r.x, r.y, r.x + r.width,
                      r.y + r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
