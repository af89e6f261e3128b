#pragma once

#include <glm/vec2.hpp>

namespace desktop {

// The size the window opens at when the player has not asked for one: the default portrait size grown by
// the display's density, then shrunk, keeping its shape, until the window and its title bar fit the part of
// the display that panels leave free.
class FirstWindowSize {
public:
    // The smallest window the game's portrait layout stays usable in; the window cannot be made smaller.
    static constexpr glm::ivec2 kMinimum{270, 480};
    // Room left for the title bar and borders the window manager adds around the window.
    static constexpr int kFrameAllowance = 64;
    // The density the default size is meant for, in dots per inch.
    static constexpr float kBaseDpi = 96.0f;

    // `base` scaled by `dpi` / kBaseDpi (between 1 and 3; a `dpi` of 0, unknown, leaves it) and fitted into
    // `usable` (the display's usable bounds; zero: unknown, no fitting), never below kMinimum.
    static glm::ivec2 Fit(glm::ivec2 base, glm::ivec2 usable, float dpi);
};

}  // namespace desktop
