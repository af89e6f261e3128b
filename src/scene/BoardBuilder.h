#pragma once

#include <glm/vec3.hpp>

namespace board {
class Block;
}
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scene {

// Builds the cube: the 56 block objects in block-table order with their body, glow and dissolve layers,
// the hammer markers over the front face, the hammer hit effect, the Block component that draws them, and
// the face clearing that turns the cube when EmptySide finds full faces.
class BoardBuilder {
public:
    // Where cell (face, x, y) sits on the cube at rest, in units of the block pitch from the cube's centre
    // (each coordinate -1.5 to 1.5): face 2 looks at the camera (-z) with x to the right and y up, face 0
    // is on top, 1 left, 3 right, 4 at the back and 5 at the bottom, turned so that shared edges meet.
    static glm::vec3 CellPosition(int face, int x, int y);

    // Builds everything under a new object named "cube" and returns the board.
    static board::Block& Build(engine::Scene& scene);
};

}  // namespace scene
