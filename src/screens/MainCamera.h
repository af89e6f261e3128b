#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace screens {

// The main camera's own behaviour: it shakes for a moment when a face dissolves and then goes back to
// its place. (Fitting the field of view to the screen comes with the screen adaptation.)
class MainCamera : public engine::Component {
public:
    // Shake radius in world units and its decay per second.
    float shakeAmount = 2.0f;
    float decreaseFactor = 10.0f;
    // The camera's resting place while it shakes: the game pose.
    glm::vec3 originalPos{-540.0f, 960.0f, -715.0f};

    // Remaining shake, set when a face dissolves.
    static inline float shake = 0.0f;
    // The camera must be put back to its resting place when the shake ends.
    static inline bool returnPos = false;

    void Update() override;
};

}  // namespace screens
