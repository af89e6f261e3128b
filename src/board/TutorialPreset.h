#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace board {

// One tutorial stage's board pattern as data: whether the stage starts from an empty board (with its start face
// noted), the holes of the front face in view coordinates and the colour of the rest, and the patterns the stage
// adds to the right face, chosen by the face at the front. Block::Tutorial lays it.
class TutorialPreset {
public:
    // A set of cells that get one colour.
    struct Cells {
        std::vector<glm::ivec2> cells;
        int colorIndex = 0;
    };

    // The cells filled on the right face (its own board coordinates) while face `front` is at the front.
    struct Right {
        int front = 0;
        Cells cells;
    };

    // The board is emptied and the start face noted before the pattern is filled.
    bool fresh = false;
    // The front-face cells left free (view coordinates); every other cell gets `colorIndex`. None at all means
    // nothing on the front face is filled.
    std::optional<Cells> holes{};
    // The right-face patterns, at most one per front face.
    std::vector<Right> right{};

    // The right-face pattern for face `front` at the front; none when no pattern names it.
    const Cells* RightOf(int front) const;

    // Every cell of the 4 x 4 face whose coordinates pass `keep`, in the fill order (x outer, y inner).
    template <typename Keep>
    static std::vector<glm::ivec2> Where(Keep keep) {
        std::vector<glm::ivec2> cells;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (keep(x, y)) cells.emplace_back(x, y);
        return cells;
    }
};

}  // namespace board
