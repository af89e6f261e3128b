#include "desktop/FirstWindowSize.h"
#include "desktop/WindowIcon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using desktop::FirstWindowSize;

struct SizeCase {
    const char* display;
    glm::ivec2 usable;
    float dpi;
    glm::ivec2 expected;
};

// The default window on common displays: it grows with the density SDL reports, shrinks to leave room for
// the title bar, keeps its 9:16 shape, and never goes below the minimum.
TEST(FirstWindowSizeTest, TheDefaultGrowsWithDensityAndShrinksToFitKeepingItsShape) {
    const glm::ivec2 base{540, 960};
    const std::array<SizeCase, 7> cases{{
        {"1920x1080, no density known", {1920, 1040}, 0, {540, 960}},
        {"1366x768 laptop", {1366, 768}, 0, {396, 704}},
        {"1366x768 with a 32-pixel panel", {1366, 736}, 96, {378, 672}},
        {"1080p at 144 dpi, fitted", {1920, 1080}, 144, {571, 1016}},
        {"4K at 192 dpi", {3840, 2160}, 192, {1080, 1920}},
        {"low density leaves the default", {2560, 1440}, 72, {540, 960}},
        {"tiny display: the minimum", {640, 400}, 0, FirstWindowSize::kMinimum},
    }};
    for (const auto& c : cases) {
        const glm::ivec2 size = FirstWindowSize::Fit(base, c.usable, c.dpi);
        EXPECT_EQ(size, c.expected) << c.display << ": " << size.x << "x" << size.y;
        if (size != FirstWindowSize::kMinimum) {
            EXPECT_NEAR(double(size.x) / size.y, 540.0 / 960.0, 0.005) << c.display;
            EXPECT_LE(size.y + FirstWindowSize::kFrameAllowance, c.usable.y) << c.display;
        }
    }
    EXPECT_EQ(FirstWindowSize::Fit(base, {0, 0}, 0), base) << "unknown bounds: no fitting";
}

// The window icon is the packaged icon's drawing: transparent corners, the dark square, and the cube's
// three faces in their colours.
TEST(WindowIconTest, PixelsShowTheCubesThreeFacesOnTheDarkSquare) {
    constexpr int kSide = 64;
    const auto pixels = desktop::WindowIcon::Pixels(kSide);
    ASSERT_EQ(pixels.size(), std::size_t(kSide * kSide * 4));
    auto at = [&](float x, float y) {
        const std::size_t i = (std::size_t(y / 128 * kSide) * kSide + std::size_t(x / 128 * kSide)) * 4;
        return std::array<int, 4>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    EXPECT_EQ(at(1, 1)[3], 0) << "outside the rounded corner";
    EXPECT_EQ(at(10, 64), (std::array<int, 4>{0x16, 0x19, 0x28, 255}));
    EXPECT_EQ(at(56, 32), (std::array<int, 4>{0xfd, 0x9e, 0x33, 255})) << "top face";
    EXPECT_EQ(at(32, 60), (std::array<int, 4>{0xf5, 0x54, 0x5c, 255})) << "left face";
    EXPECT_EQ(at(96, 60), (std::array<int, 4>{0x40, 0xbf, 0xee, 255})) << "right face";
}

}  // namespace
