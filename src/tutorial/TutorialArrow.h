#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

#include <glm/vec2.hpp>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
namespace play {
class GameController;
}

namespace tutorial {

// The tutorial's swipe arrow: it slides across the middle of the front face in the direction of the swipe the
// player must make. It is hidden by a size of (0, 0), never by deactivating its object.
class TutorialArrow : public engine::Component {
public:
    // The arrow's image, taken from its own object once before the first frame.
    engine::Image* arrow = nullptr;
    // The arrow's size as laid out in the scene; (0, 0) until taken.
    glm::vec2 originSize{0.0f, 0.0f};
    // The arrow's movement.
    engine::Sequence mySeq;
    // World position of the middle of the front face.
    glm::vec2 centerPos{0.0f, 0.0f};
    // Supplies the world position of the middle of the front face.
    play::GameController* gameController = nullptr;
    // Direction shown: 0 up, 1 down, 2 left, 3 right, -1 none.
    int currentState = -1;
    // The screen size in pixels at the last layout.
    float originWidth = 0.0f;
    float originHeight = 0.0f;

    void Start() override;
    void Update() override;
    // Starts the arrow loop for swipe direction `state` (0 up, 1 down, 2 left, 3 right), replacing any loop
    // running; any other value loops between two equal points at the world origin.
    void MoveArrow(int state);
    // Stops and hides the arrow.
    void StopArrow();
    // Lays the arrow out again for a new screen size, restarting its loop around the new middle of the face.
    void ChangeScreen();

private:
    engine::RectTransform& Rect() const;
};

}  // namespace tutorial
