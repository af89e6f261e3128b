#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace tutorial {

// The tutorial's pointing finger. Its animation comes with the tutorial pointers; until then it is not
// shown.
class TutorialFinger : public engine::Component {
public:
    // Shows the finger moving from `start` to `destination` (world positions).
    void MoveFinger(glm::vec2 start, glm::vec2 destination);
    // Hides the finger.
    void StopFinger();
};

}  // namespace tutorial
