#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace rotation {

// The cube: the face renumbering's in-plane angle, the turn permissions and the game-over spin. The
// turns themselves and the spin's moves come with swipe rotation; until then the spin is still.
class Cube : public engine::Component {
public:
    // How far the front face's board coordinates are turned against the player's view: 0, 90, 180, 270.
    int angle = 0;
    // Per-direction turn permissions; a turn whose flag is false does nothing.
    bool dragRight = true, dragLeft = true, dragUp = true, dragDown = true;
    // Swipes are accepted only while true.
    bool onDrag = true;

    // View coordinates of the front face to board coordinates of face SideNumber[2], by `angle`.
    glm::ivec2 RotateIndex(glm::ivec2 index) const;

    // Returns `angle`.
    int getangle() const { return angle; }

    // Allows all four turns again (a new game).
    void AllowAllTurns() { dragRight = dragLeft = dragUp = dragDown = true; }

    // Timed routine: the spin at game over.
    engine::Routine GameOver();
};

}  // namespace rotation
