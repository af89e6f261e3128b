#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace tutorial {

class FigureTutorialController;

// The tutorial's pointing hand: it travels again and again from a figure slot to a spot on the front face
// while the tutorial figure, which follows it, grows to the size of a held figure. It is hidden by a size of
// (0, 0), never by deactivating its object.
class TutorialFinger : public engine::Component {
public:
    // The hand's image, taken from its own object once before the first frame.
    engine::Image* finger = nullptr;
    // The hand's size as laid out in the scene; (0, 0) until taken.
    glm::vec2 originSize{0.0f, 0.0f};
    // The hand's movement.
    engine::Sequence mySeq1;
    // The tutorial figure's scaling.
    engine::Sequence mySeq2;
    // The tutorial figure that follows the hand.
    FigureTutorialController* tutorialFigure = nullptr;

    void Start() override;
    // Starts the drag loop from the slot at world point `startPos` to world point `destPos` on the front face,
    // replacing any loop running.
    void MoveFinger(glm::vec3 startPos, glm::vec2 destPos);
    // Stops and hides the hand and the tutorial figure.
    void StopFinger();
    // Whether the hand is looping a drag path.
    bool Shown() const { return mySeq1.IsActive(); }
    // The path being looped, in world points: the slot and the target (meaningful while shown).
    glm::vec2 From() const { return from; }
    glm::vec2 To() const { return to; }

private:
    engine::RectTransform& Rect() const;

    glm::vec2 from{0.0f, 0.0f};
    glm::vec2 to{0.0f, 0.0f};
};

}  // namespace tutorial
