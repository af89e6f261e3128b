#pragma once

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
    // Builds the play screen under `screen` (the brick pool under `canvas`) and returns the controller, whose
    // object stays inactive until play begins.
    static play::GameController& Build(engine::Scene& scene, engine::Transform& canvas, engine::Transform& screen,
                                       board::Block& block);
};

}  // namespace scene
