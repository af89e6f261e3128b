#include "rotation/Cube.h"

namespace rotation {

glm::ivec2 Cube::RotateIndex(glm::ivec2 index) const {
    switch (angle) {
        case 90: return {3 - index.y, index.x};
        case 180: return {3 - index.x, 3 - index.y};
        case 270: return {index.y, 3 - index.x};
        default: return index;
    }
}

engine::Routine Cube::GameOver() { co_return; }

}  // namespace rotation
