#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace play {
class FigureController;
}

namespace tutorial {

// The tutorial figure's object, which shows the figure the pointing hand carries: at the rest scale it sits on the
// hand's pointer, and as the hand's loop scales it up to the lift scale of a held figure it rises to where that
// figure would be held for the hand's pointer, as a lifted figure does.
class FigureTutorialController : public engine::Component {
public:
    // This object's rectangle, taken when the object first becomes active.
    engine::RectTransform* rectTransform = nullptr;
    // The local scale at rest, taken when the object first becomes active.
    glm::vec3 cachedScale{1.0f, 1.0f, 1.0f};
    // The base scale of a held figure on this screen; the lift scale is twice it.
    glm::vec3 blockScale{1.0f, 1.0f, 1.0f};
    // The pointing hand's object, whose position is the pointer this figure is held by.
    engine::Transform* tutorialFinger = nullptr;
    // The slot whose figure the hand carries, which holds it as this figure is shown; none while the hand is idle.
    const play::FigureController* heldAs = nullptr;

    // The hand reads the scales as it shows the figure, in the same call that first activates the figure's object,
    // so they are taken then rather than before the first frame.
    void Awake() override;
    void Update() override;
    // Recomputes the held figure's base scale for the screen's aspect.
    void ChangeScreen();
    // Puts the figure where its present scale and the hand's pointer put it; the hand calls it whenever it moves
    // the pointer or the scale, so the figure is drawn where the held figure would be in that very frame.
    void Follow();
};

}  // namespace tutorial
