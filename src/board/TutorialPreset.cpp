/*
 * Searches the right-face patterns linearly by front face.
 */
#include "board/TutorialPreset.h"

namespace board {

const TutorialPreset::Cells* TutorialPreset::RightOf(int front) const {
    // The result points into `right`, so reallocation invalidates it.
    for (const Right& pattern : right)
        if (pattern.front == front) return &pattern.cells;
    return nullptr;
}

}  // namespace board
