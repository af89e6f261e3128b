#pragma once

#include "desktop/GlApi.h"
#include "desktop/PixelRegion.h"

#include <string_view>

namespace desktop {

// An offscreen multisampled colour + depth framebuffer, so that the edges of the blocks are smooth whatever
// the window's own framebuffer offers. It is as wide as the drawable and holds a band of its rows, as many
// as fit in kBandBytes (all of them on a small window): the scene is drawn band by band, and four samples of
// a tall window never take their 66 MB at once. Its storage follows the drawable size; its GL objects are
// made once. With no samples asked for there is no target: the scene is drawn straight into the window.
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

    // The most bytes the colour and depth samples of a band take together.
    static constexpr long kBandBytes = 8L << 20;

    // Binds the target for drawing, sized for the drawable, and answers the rows of the drawable a band holds;
    // 0 (draw straight into the window then) when no samples are asked for or the driver cannot make a
    // complete multisampled framebuffer.
    int Begin(int width, int height);

    // Binds the target again for the next band.
    void Bind() const;

    // Resolves the samples of `region` (in the drawable's pixels) from a band holding the drawable's rows
    // from `below` up into the window's framebuffer, and binds that again.
    void Resolve(const PixelRegion& region, int below) const;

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
