#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace tutorial {

// The tutorial figure's object, which follows the pointing hand every frame, kept inside the screen's width; the
// hand's loop scales it between its scale from the scene and the lift scale of a held figure.
class FigureTutorialController : public engine::Component {
public:
    // This object's rectangle, taken when the object first becomes active.
    engine::RectTransform* rectTransform = nullptr;
    // The local scale at rest, taken when the object first becomes active.
    glm::vec3 cachedScale{1.0f, 1.0f, 1.0f};
    // The base scale of a held figure on this screen; the lift scale is twice it.
    glm::vec3 blockScale{1.0f, 1.0f, 1.0f};
    // The pointing hand's object, which this figure follows.
    engine::Transform* tutorialFinger = nullptr;

    // The hand reads the scales as it shows the figure, in the same call that first activates the figure's object,
    // so they are taken then rather than before the first frame.
    void Awake() override;
    void Update() override;
    // Recomputes the held figure's base scale for the screen's aspect.
    void ChangeScreen();

private:
    // Moves the figure sideways as little as needed for its bricks to lie inside the screen's width.
    void KeepOnScreen();
};

}  // namespace tutorial
