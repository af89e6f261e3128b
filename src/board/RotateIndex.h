#pragma once

#include <glm/vec2.hpp>

namespace board {

// View coordinates (x, y) of the front face to that face's board coordinates, for the face turned `angle`
// degrees in its plane against the player's view: 0 -> (x, y), 90 -> (3 - y, x), 180 -> (3 - x, 3 - y),
// 270 -> (y, 3 - x); any other angle leaves the coordinates as they are.
glm::ivec2 RotateIndex(glm::ivec2 index, int angle);

}  // namespace board
