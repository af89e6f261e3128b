#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace screens {

// The main camera's own behaviour: it widens the field of view on screens taller than 9:16 (never below
// 63 degrees) whenever the screen's pixel size changes, and shakes for a moment when a face dissolves.
// On the home screen refits are at least 1 s apart; during play each size change refits at once.
class MainCamera : public engine::Component {
public:
    // Shake radius in world units and its decay per second.
    float shakeAmount = 2.0f;
    float decreaseFactor = 10.0f;
    // The camera's resting place while it shakes: the game pose.
    glm::vec3 originalPos{-540.0f, 960.0f, -715.0f};

    // Whether a refit may run now; the screen flow sets it when play begins.
    bool canChange = true;

    // Remaining shake, set when a face dissolves.
    static inline float shake = 0.0f;
    // The camera must be put back to its resting place when the shake ends.
    static inline bool returnPos = false;

    // Takes the camera of this object, which must be added before this component, and the screen size.
    void Start() override;
    // Refits after a change of the screen size, then shakes or puts the camera back.
    void Update() override;

    // Tweens the field of view to the fit of the current screen in 1 s; refused on the home screen within
    // 1 s of the last refit, leaving the recorded size alone so that the per-frame check asks again.
    void ChangeScreen();
    // Allows the next refit; called by name 1 s after each refit.
    void CanChange();

private:
    engine::Camera* myCamera = nullptr;
    // The last fit, which may be below the 63 degrees the camera is held to.
    float fieldOfView = 0.0f;
    float originWidth = 0.0f;
    float originHeight = 0.0f;
};

}  // namespace screens
