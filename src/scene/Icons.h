#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace scene {

// Pictures drawn in code for the interface.
class Icons {
public:
    // A white circular arrow, anti-aliased, on a transparent ground; it turns clockwise or the other way.
    static std::shared_ptr<const engine::Texture> TurnArrow(int size, bool clockwise);
};

}  // namespace scene
