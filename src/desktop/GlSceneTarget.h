#pragma once

#include "desktop/GlApi.h"
#include "desktop/PixelRegion.h"

#include <string_view>

namespace desktop {

// An offscreen multisampled colour + depth framebuffer of the drawable's size, so that the edges of the
// blocks are smooth whatever the window's own framebuffer offers. Its storage follows the drawable size;
// its GL objects are made once. With no samples asked for there is no target: the scene is drawn straight
// into the window.
class GlSceneTarget {
public:
    GlSceneTarget() = default;
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;
    ~GlSceneTarget();

    // The samples a renderer can afford: none for a software rasteriser, which pays for every sample of
    // every pixel on the processor, four for graphics hardware.
    static int SamplesFor(std::string_view rendererName);

    // Asks for `count` samples per pixel (0: no target, and its storage is freed), from the next Begin on.
    void SetSamples(int count);

    // Binds the target for drawing, sized to the drawable; false (draw straight into the window then)
    // when the driver cannot make a complete multisampled framebuffer.
    bool Begin(int width, int height);

    // Resolves the samples of `region` into the window's framebuffer and binds that again.
    void Resolve(const PixelRegion& region) const;

    // Makes the driver free the storage of framebuffers just deleted, which a software renderer would otherwise
    // keep until the next frame is drawn. Needs the window's framebuffer bound.
    static void FreeDeletedBuffers();

private:
    bool Resize(int newWidth, int newHeight);
    void Release();

    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    int samples = 4;
    bool usable = true;
};

}  // namespace desktop
