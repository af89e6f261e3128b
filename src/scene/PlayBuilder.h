#pragma once

#include <glm/vec2.hpp>

namespace board {
class Block;
}
namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace play {
class GameController;
}

namespace scene {

// Builds the play screen's interface: the root "UI", the square drop area over the cube's front face, the
// three figure slots below it with their brick pool, the rotation buttons, the tutorial's pieces, the counters
// and the floating scores, and the play-loop controller wired to the board, the sound and the game service.
class PlayBuilder {
public:
    // The slots' resting scale, their width and how far a lifted figure is held above the finger.
    static constexpr float kSlotSide = 380.0f;
    static constexpr float kSlotRestScale = 0.66f;
    static constexpr float kSlotSpacing = 360.0f;
    // The distance between slots for the screen at build time: the reference spacing, or less on screens
    // narrower than 9:16 so that the outer slots stay whole on screen.
    static float SlotSpacing();
    // The resting anchored position of slot `index` (0 to 2) for the screen as it is now.
    static glm::vec2 SlotRestPosition(int index);
    static constexpr float kSlotRestHeight = 430.0f;
    static constexpr float kVerticalOffset = 260.0f;
    // A brick's side; a little under the quarter of a slot so that the bricks of a figure read apart.
    static constexpr float kBrickSide = 88.0f;
    // The round rotation buttons' diameter.
    static constexpr float kRotationButtonSide = 120.0f;

    // Builds the play screen under `screen` (the brick pool under `canvas`) and returns the controller, whose
    // object stays inactive until play begins.
    static play::GameController& Build(engine::Scene& scene, engine::Transform& canvas, engine::Transform& screen,
                                       board::Block& block);
};

}  // namespace scene
