#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace assets {

// The pictures of the two power-up buttons, drawn in code: white, anti-aliased, on a transparent ground,
// `size` pixels square.
class PowerUpIcons {
public:
    PowerUpIcons() = delete;

    // A hammer leaning to the right, its head at the top left; it swings about the middle of the picture.
    static std::shared_ptr<const engine::Texture> Hammer(int size);
    // Two arrows chasing each other round a circle: the offered figures dealt anew.
    static std::shared_ptr<const engine::Texture> Refresh(int size);
};

}  // namespace assets
