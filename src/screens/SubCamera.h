#pragma once

#include "engine/Component.h"

namespace engine {
class Camera;
}

namespace screens {

// Places the second camera's viewport, a quarter-height strip half the screen wide, further left on
// screens taller than 9:16 and level with the top of the safe area; redone whenever the screen's pixel
// size changes.
class SubCamera : public engine::Component {
public:
    // Takes the camera of this object, which must be added before this component, and lays it out.
    void Start() override;
    // Lays the viewport out again after a change of the screen size.
    void Update() override;

private:
    void Layout();

    engine::Camera* myCamera = nullptr;
    float X = 0.0f;
    float originWidth = 0.0f;
    float originHeight = 0.0f;
};

}  // namespace screens
