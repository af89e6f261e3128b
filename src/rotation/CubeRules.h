#pragma once

#include "board/CubeFaces.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace rotation {

// The quarter turns of the cube as rules, apart from the scene: how each turn renumbers the faces around
// the cube, which orientation of the cube and which in-plane angle of the front face every reachable
// numbering has, and how view coordinates of the front face become board coordinates.
class CubeRules {
public:
    // Entry p is the board face at place p (0 top, 1 left, 2 front, 3 right, 4 back, 5 bottom).
    using SideOrder = board::CubeFaces::SideOrder;

    using Turn = board::CubeFaces::Turn;

    // How the cube stands for one (front, left) pair of faces.
    struct Orientation {
        int front;
        int left;
        glm::vec3 cubeEuler;    // the cube's rotation, Euler angles in degrees
        int angle;              // the front face's in-plane angle
        glm::vec3 blockEuler;   // the rotation of each block's first child
        char horizontalFlag;    // the block animation flag of a horizontal turn
        char verticalFlag;      // the block animation flag of a vertical turn
    };

    // The numbering after one turn: right brings the left face to the front, left the right face, down
    // the top face, up the bottom face (the board's own renumbering).
    static SideOrder Apply(Turn turn, const SideOrder& s) { return board::CubeFaces::Apply(turn, s); }

    // The orientation of a numbering, found by its (front, left) pair; none for a pair no turns reach.
    static std::optional<Orientation> Find(int front, int left);

    // The turn of a swipe that moved the pointer by `movement` (screen pixels): its larger part picks the turn,
    // with no least length, and a tie goes to the vertical turn; none when the pointer did not move.
    static std::optional<Turn> SwipeTurn(glm::vec2 movement);

    // View coordinates (x, y) of the front face to board coordinates at in-plane angle `angle`.
    static glm::ivec2 RotateIndex(glm::ivec2 index, int angle);

    // All 24 rows of the orientation table.
    static const std::array<Orientation, 24>& Table();
};

}  // namespace rotation
