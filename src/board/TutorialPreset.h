#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace board {

// The board patterns of the tutorial's six stages as rules: whether a stage starts from an empty board (with its
// start face noted), the holes of the front face in view coordinates and the colour of the rest, and the pattern
// some stages add to the right face, chosen by the face at the front.
class TutorialPreset {
public:
    // A set of cells that get one colour.
    struct Cells {
        std::vector<glm::ivec2> cells;
        int colorIndex;
    };

    // One stage's front-face pattern.
    struct Front {
        // The board is emptied and the start face noted before the pattern is filled.
        bool fresh;
        // The front-face cells left free (view coordinates); the other twelve or so get `colorIndex`. None at all
        // means nothing on the front face is filled.
        std::optional<Cells> holes;
    };

    // The front-face pattern of stage `stage` (0 to 5).
    static Front FrontOf(int stage);

    // The cells of the right face (its own board coordinates) that stage `stage` fills while face `front` is at the
    // front; none for every other stage or front face.
    static std::optional<Cells> RightOf(int stage, int front);
};

}  // namespace board
