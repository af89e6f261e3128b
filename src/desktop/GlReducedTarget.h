#pragma once

#include "desktop/GlApi.h"
#include "desktop/GlProgram.h"
#include "desktop/PixelMapping.h"
#include "desktop/PixelRegion.h"

#include <optional>

namespace desktop {

// An offscreen colour + depth framebuffer that holds one region of the drawable at a lower resolution, shown
// by drawing it scaled up into the window with a linear filter (a software renderer's own scaled blit costs
// several times more). A software renderer pays for every pixel on the
// processor: the home cube's idle spin in a large window is drawn this way, at about a phone's pixels, and
// the picture it settles into is drawn whole again. Its storage grows to the largest region asked for and is
// freed by Release.
class GlReducedTarget {
public:
    GlReducedTarget() = default;
    GlReducedTarget(const GlReducedTarget&) = delete;
    GlReducedTarget& operator=(const GlReducedTarget&) = delete;
    ~GlReducedTarget();

    // How many times fewer pixels per side idle motion is drawn with in a drawable of that size: the largest
    // whole divisor that keeps it at 540 x 960's pixels or more; 1 (drawn as it is) below twice that per side.
    static int DivisorFor(int drawableWidth, int drawableHeight);

    // A bound target: where the drawable's pixels land in it, and the drawable's pixels it holds (the clip
    // and the margin around it), which are all to be drawn.
    struct Bound {
        PixelMapping mapping;
        PixelRegion held;
    };

    // Binds a target for `clip` of a drawable of that size at 1 / `divisor` of its resolution, with a pixel
    // of margin the filter reads. Nothing (the target is not bound) when `clip` comes closer to
    // the drawable's edge than the margin, whose pixels there would lie outside every viewport, or when the
    // driver cannot make the framebuffer.
    std::optional<Bound> Begin(const PixelRegion& clip, int divisor, int drawableWidth, int drawableHeight);

    // Scales the drawn pixels up into `clip` of the window's framebuffer, which it binds again; it leaves the
    // viewport and program changed.
    void Show(const PixelRegion& clip, const PixelMapping& mapping) const;

    // Frees the storage (nothing is held while no idle motion is drawn reduced).
    void Release();

private:
    bool Reserve(int neededWidth, int neededHeight);
    bool BuildProgram();

    GlProgram program;
    GLint pictureArea = -1;
    GLuint vertexArray = 0;
    bool programTried = false;
    GLuint framebuffer = 0;
    GLuint color = 0;  // a texture, which the drawing that scales it up samples
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool usable = true;
};

}  // namespace desktop
