#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// The game's icon (packaging/io.github.sixfold.Sixfold.svg: a dark rounded square with an orange, a red
// and a blue face of a cube) drawn into pixels, for the window's icon; the window system wants pixels, and
// the game links no SVG renderer.
class WindowIcon {
public:
    // The icon as `side` x `side` pixels, rows top first, each pixel R, G, B, A bytes; anti-aliased by
    // 4 x 4 samples a pixel, transparent outside the rounded square.
    static std::vector<std::uint8_t> Pixels(int side);
};

}  // namespace desktop
