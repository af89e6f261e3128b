#pragma once

#include <array>

namespace board {

// The six faces around the cube as a plain rule: how a quarter turn renumbers the places they stand at.
class CubeFaces {
public:
    // Entry p is the board face at place p (0 top, 1 left, 2 front, 3 right, 4 back, 5 bottom).
    using SideOrder = std::array<int, 6>;

    enum class Turn { Right, Left, Up, Down };

    // The numbering after one turn: right brings the left face to the front, left the right face, down
    // the top face, up the bottom face.
    static SideOrder Apply(Turn turn, const SideOrder& s);
};

}  // namespace board
