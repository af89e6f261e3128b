#pragma once

#include <glm/vec4.hpp>

#include <array>

namespace scene {

// The colours of the game's look: the background, the interface and the eight block colours (index 0 is
// the pale free cell, 1 and up the colours figures and filled cells take).
struct Palette {
    static constexpr glm::vec4 kBackground{0.086f, 0.098f, 0.157f, 1.0f};
    static constexpr glm::vec4 kPanel{0.20f, 0.24f, 0.36f, 0.92f};
    static constexpr glm::vec4 kButton{0.98f, 0.62f, 0.22f, 1.0f};
    static constexpr glm::vec4 kText{0.96f, 0.97f, 1.0f, 1.0f};
    static constexpr std::array<glm::vec4, 8> kBlocks{{{0.80f, 0.84f, 0.92f, 1.0f},
                                                       {0.96f, 0.33f, 0.36f, 1.0f},
                                                       {0.99f, 0.62f, 0.20f, 1.0f},
                                                       {0.99f, 0.85f, 0.25f, 1.0f},
                                                       {0.40f, 0.82f, 0.40f, 1.0f},
                                                       {0.25f, 0.75f, 0.93f, 1.0f},
                                                       {0.40f, 0.50f, 0.96f, 1.0f},
                                                       {0.78f, 0.45f, 0.93f, 1.0f}}};
};

}  // namespace scene
