#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace scene {

// Pictures drawn in code for the interface.
class Icons {
public:
    // A white circular arrow turning clockwise, anti-aliased, on a transparent ground.
    static std::shared_ptr<const engine::Texture> TurnArrow(int size);
};

}  // namespace scene
