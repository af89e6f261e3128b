/*
 * Holds the fixed table that ties a pair of front and left faces to the cube's rotation, and the
 * choice of a turn from a pointer movement. Cube uses SwipeTurn when a swipe ends and Find when it
 * applies a numbering.
 */
#include "rotation/CubeRules.h"

#include "board/RotateIndex.h"

#include <cmath>

namespace rotation {

const std::array<CubeRules::Orientation, 24>& CubeRules::Table() {
    // Rows come in groups of four per front face, with angles 0, 90, 180 and 270. A face is never
    // paired with itself or its opposite (0 and 5, 1 and 3, 2 and 4), which leaves 6 * 4 = 24
    // pairs. The two flags swap places between neighbouring angles of a group.
    static const std::array<Orientation, 24> table{{
        {0, 1, {-90, 0, 0}, 0, {-180, 180, 0}, 'X', 'Z'},
        {0, 2, {0, 90, -90}, 90, {180, 90, 0}, 'Z', 'X'},
        {0, 3, {90, 180, 0}, 180, {180, 0, 0}, 'X', 'Z'},
        {0, 4, {0, -90, 90}, 270, {0, 90, 90}, 'Z', 'X'},
        {1, 4, {0, -90, 0}, 0, {-90, 0, 0}, 'Z', 'Y'},
        {1, 5, {-90, -90, 0}, 90, {-180, 180, 0}, 'Y', 'Z'},
        {1, 2, {180, -90, 0}, 180, {90, 180, 0}, 'Z', 'Y'},
        {1, 0, {90, 180, -90}, 270, {180, 0, 0}, 'Y', 'Z'},
        {2, 1, {0, 0, 0}, 0, {-90, 0, 0}, 'X', 'Y'},
        {2, 5, {0, 0, -90}, 90, {180, 90, 0}, 'Y', 'X'},
        {2, 3, {0, 0, 180}, 180, {90, 180, 0}, 'X', 'Y'},
        {2, 0, {0, 0, 90}, 270, {0, 90, 90}, 'Y', 'X'},
        {3, 2, {0, 90, 0}, 0, {-90, 0, 0}, 'Z', 'Y'},
        {3, 5, {90, 90, 0}, 90, {180, 0, 0}, 'Y', 'Z'},
        {3, 4, {180, 90, 0}, 180, {90, 180, 0}, 'Z', 'Y'},
        {3, 0, {-90, 90, 0}, 270, {-180, 180, 0}, 'Y', 'Z'},
        {4, 3, {0, 180, 0}, 0, {-90, 0, 0}, 'X', 'Y'},
        {4, 5, {0, 180, 90}, 90, {0, 90, 90}, 'Y', 'X'},
        {4, 1, {0, 180, 180}, 180, {90, 180, 0}, 'X', 'Y'},
        {4, 0, {0, 180, -90}, 270, {180, 90, 0}, 'Y', 'X'},
        {5, 1, {90, 0, 0}, 0, {180, 0, 0}, 'X', 'Z'},
        {5, 4, {0, -90, -90}, 90, {180, 90, 0}, 'Z', 'X'},
        {5, 3, {-90, -90, -90}, 180, {-180, 180, 0}, 'X', 'Z'},
        {5, 2, {180, -90, -90}, 270, {0, 90, 90}, 'Z', 'X'},
    }};
    return table;
}

std::optional<CubeRules::Orientation> CubeRules::Find(int front, int left) {
    for (const auto& row : Table())
        if (row.front == front && row.left == left) return row;
    // Reached for a pair such as front 2 and left 4, which are opposite faces.
    return std::nullopt;
}

std::optional<CubeRules::Turn> CubeRules::SwipeTurn(glm::vec2 movement) {
    if (movement == glm::vec2(0.0f)) return std::nullopt;
    // A movement of (30, -12) turns right and (5, -40) down; (-20, 20) is a tie and turns up.
    if (std::abs(movement.x) > std::abs(movement.y)) return movement.x > 0 ? Turn::Right : Turn::Left;
    return movement.y > 0 ? Turn::Up : Turn::Down;
}

glm::ivec2 CubeRules::RotateIndex(glm::ivec2 index, int angle) { return board::RotateIndex(index, angle); }

}  // namespace rotation
