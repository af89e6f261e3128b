#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace tutorial {

// The tutorial figure's object, which follows the pointing hand every frame; the hand's loop scales it between
// its scale from the scene and the lift scale of a held figure.
class FigureTutorialController : public engine::Component {
public:
    // This object's rectangle, taken once before the first frame.
    engine::RectTransform* rectTransform = nullptr;
    // The local scale at rest, taken once before the first frame.
    glm::vec3 cachedScale{1.0f, 1.0f, 1.0f};
    // The base scale of a held figure on this screen; the lift scale is twice it.
    glm::vec3 blockScale{1.0f, 1.0f, 1.0f};
    // The pointing hand's object, which this figure follows.
    engine::Transform* tutorialFinger = nullptr;

    void Start() override;
    void Update() override;
    // Recomputes the held figure's base scale for the screen's aspect.
    void ChangeScreen();
};

}  // namespace tutorial
