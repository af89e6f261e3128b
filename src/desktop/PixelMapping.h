#pragma once

#include "desktop/PixelRegion.h"

namespace desktop {

// Where the drawable's pixels land in a framebuffer that holds part of the drawable at 1 / `divisor` of its
// resolution, with the pixel of the drawable's (divisor * originX, divisor * originY) at its bottom left.
// The default maps every pixel onto itself.
struct PixelMapping {
    int divisor = 1;
    int originX = 0, originY = 0;

    // The target's pixels that cover `region`: its start rounded down, its end up.
    PixelRegion Map(const PixelRegion& region) const {
        const int left = FloorDivided(region.x), bottom = FloorDivided(region.y);
        const int right = CeilDivided(region.x + region.width), top = CeilDivided(region.y + region.height);
        return {left - originX, bottom - originY, right - left, top - bottom};
    }

    // The drawable's pixels a region of the target stands for.
    PixelRegion Unmap(const PixelRegion& region) const {
        return {(region.x + originX) * divisor, (region.y + originY) * divisor, region.width * divisor,
                region.height * divisor};
    }

private:
    int FloorDivided(int value) const { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }
    int CeilDivided(int value) const { return -FloorDivided(-value); }
};

}  // namespace desktop
