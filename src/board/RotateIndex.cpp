/*
 * Turns a cell within the 4 x 4 face; at 90 degrees (0, 0) becomes (3, 0).
 */
#include "board/RotateIndex.h"

namespace board {

glm::ivec2 RotateIndex(glm::ivec2 index, int angle) {
    switch (angle) {
        case 90: return {3 - index.y, index.x};
        case 180: return {3 - index.x, 3 - index.y};
        case 270: return {index.y, 3 - index.x};
        default: return index;
    }
}

}  // namespace board
