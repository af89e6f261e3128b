#include "desktop/GlSceneTarget.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace desktop {
namespace {
constexpr int kHardwareSamples = 4;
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
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (color != 0) glDeleteRenderbuffers(1, &color);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
}

GlSceneTarget::~GlSceneTarget() {
    Release();
}

bool GlSceneTarget::Begin(int newWidth, int newHeight) {
    if (samples <= 0 || !usable || newWidth <= 0 || newHeight <= 0) return false;
    if ((newWidth != width || newHeight != height) && !Resize(newWidth, newHeight)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
}

bool GlSceneTarget::Resize(int newWidth, int newHeight) {
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLint count = std::min(GLint(samples), maxSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, newWidth, newHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, newWidth, newHeight);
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
    return true;
}

void GlSceneTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
