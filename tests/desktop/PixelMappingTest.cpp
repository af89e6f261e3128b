#include "desktop/GlReducedTarget.h"
#include "desktop/PixelMapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using desktop::PixelMapping;
using desktop::PixelRegion;

// A region of the drawable maps onto every target pixel it touches, and those stand for a region holding it.
TEST(PixelMappingTest, ARegionMapsOntoTheTargetPixelsItTouches) {
    struct Case {
        PixelMapping mapping;
        PixelRegion region;
        PixelRegion mapped;
    };
    const Case cases[] = {
        {{1, 0, 0}, {3, 5, 7, 9}, {3, 5, 7, 9}},
        {{2, 0, 0}, {4, 6, 10, 2}, {2, 3, 5, 1}},
        {{2, 0, 0}, {3, 5, 2, 2}, {1, 2, 2, 2}},       // odd edges round outwards
        {{2, 10, 20}, {30, 50, 4, 4}, {5, 5, 2, 2}},    // placed from the target's origin
        {{3, 0, 0}, {-4, -1, 5, 2}, {-2, -1, 3, 2}},   // left of and below the drawable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.region.x) + "," + std::to_string(c.region.y) + " by " +
                     std::to_string(c.mapping.divisor));
        const PixelRegion mapped = c.mapping.Map(c.region);
        EXPECT_EQ(mapped, c.mapped);
        const PixelRegion back = c.mapping.Unmap(mapped);
        EXPECT_EQ(back.Intersected(c.region), c.region) << "the target's pixels cover the whole region";
        EXPECT_LT(back.width - c.region.width, 2 * c.mapping.divisor);
        EXPECT_LT(back.height - c.region.height, 2 * c.mapping.divisor);
    }
}

TEST(PixelMappingTest, IdleMotionIsReducedOnlyInWindowsOfAtLeastTwiceAPhonesSide) {
    const struct {
        int width, height, divisor;
    } cases[] = {
        {540, 960, 1}, {720, 1280, 1}, {1079, 1919, 1}, {1080, 1920, 2}, {1920, 1080, 2},
        {1620, 2880, 3}, {0, 0, 1}, {-5, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(desktop::GlReducedTarget::DivisorFor(c.width, c.height), c.divisor);
    }
}

}  // namespace
