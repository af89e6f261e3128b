#pragma once

#include "desktop/GlApi.h"
#include "desktop/PixelRegion.h"

#include <string_view>

namespace desktop {

// An offscreen multisampled colour + depth framebuffer, so that the edges of the blocks are smooth whatever
// the window's own framebuffer offers. It is as wide as the drawable and holds all its rows, or a band of as
// many as fit in the bytes Begin is given: the scene is then drawn band by band, and four samples of a tall
// window never take their 66 MB at once. Its storage follows the drawable size and the band; its GL objects
// are made once. With no samples asked for there is no target: the scene is drawn straight into the window.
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

    // Binds the target for drawing, sized for the drawable with colour and depth samples of at most
    // `mostBytes` (0: no limit), and answers the rows of the drawable a band holds; 0 (draw straight into the
    // window then) when no samples are asked for or the driver cannot make a complete multisampled framebuffer.
    int Begin(int width, int height, long mostBytes);

    // Binds the target again for the next band.
    void Bind() const;

    // Resolves the samples of `region` (in the drawable's pixels) from a band holding the drawable's rows
    // from `below` up into the window's framebuffer, and binds that again.
    void Resolve(const PixelRegion& region, int below) const;

    // Makes the driver free the storage of framebuffers just deleted, which a software renderer would otherwise
    // keep until the next frame is drawn. Needs the window's framebuffer bound.
    static void FreeDeletedBuffers();

private:
    bool Resize(int newWidth, int newHeight, int newRows);
    void Release();

    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    int rows = 0;
    int samples = 4;
    bool usable = true;
};

}  // namespace desktop
