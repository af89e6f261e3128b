#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

#include <glm/vec2.hpp>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
namespace play {
class FigureController;
}

namespace tutorial {

class FigureTutorialController;

// The tutorial's pointing hand: it travels again and again from a figure slot to the point where the pointer must
// let the figure go for it to land on the shown cells, while the tutorial figure, which is drawn where the held
// figure would be, grows to the size of a held figure. It is hidden by a size of (0, 0), never by deactivating its
// object.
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
    // The tutorial figure that shows the figure the hand carries.
    FigureTutorialController* tutorialFigure = nullptr;

    void Start() override;
    // Starts the drag loop that carries the figure of `slot` until its middle lies on the world point `destPos` of
    // the front face, replacing any loop running.
    void MoveFinger(const play::FigureController& slot, glm::vec2 destPos);
    // Stops and hides the hand and the tutorial figure.
    void StopFinger();
    // Whether the hand is looping a drag path.
    bool Shown() const { return mySeq1.IsActive(); }
    // The path being looped, as a pointer must take it (meaningful while shown): from the slot at rest, where a
    // press picks the figure up, to where a release lets it land. Both ends are read afresh from the slot on every
    // call, so the path follows the slot wherever the layout puts it and whatever figure it holds.
    glm::vec2 From() const;
    glm::vec2 To() const;

private:
    engine::RectTransform& Rect() const;
    // Puts the hand the eased fraction `k` of the way along the path, backwards on the hidden return.
    void PlaceOnPath(float k, bool back);

    const play::FigureController* slot = nullptr;
    // Where the middle of the carried figure lands, in world points.
    glm::vec2 destination{0.0f, 0.0f};
};

}  // namespace tutorial
