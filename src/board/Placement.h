#pragma once

#include "board/CellGrid.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace board {

// Whether a released figure lands on the front face: every brick must lie over a free cell of the face and the
// bricks must form one 4-connected group of as many cells as there are bricks; otherwise nothing lands at all.
class Placement {
public:
    // Why a figure was refused, or that it was placed; a refusal names the first rule broken, bricks in order.
    enum class Outcome { Placed, OffFace, OnFilledCell, NotConnected };

    // What a release comes to. The cells, points and centre are only set for a placement.
    struct Result {
        Outcome outcome = Outcome::Placed;
        // The board cells of the face to fill, one per brick, in brick order.
        std::vector<glm::ivec2> cells{};
        // One point per brick.
        int points = 0;
        // The centre of the bricks' bounding box in view coordinates.
        glm::vec2 centre{0.0f};
    };

    // Tests the bricks over view cells `viewCells` (in brick order) against face `face` of `grid`, turned `angle`
    // degrees in its plane against the view.
    static Result Test(const CellGrid& grid, int face, int angle, const std::vector<glm::ivec2>& viewCells);

    // True when the view cell lies on the 4 x 4 face.
    static bool OnFace(glm::ivec2 viewCell);

private:
    // [x][y]: 0 not part of the figure, 1 a cell of the figure, 2 reached by the count.
    using Table = std::array<std::array<int, CellGrid::kFaceSize>, CellGrid::kFaceSize>;

    // True when the cells, all on the face, form one 4-connected group of `brickCount` cells; two bricks over
    // one cell make the group smaller than the bricks.
    static bool IsConnect(const std::vector<glm::ivec2>& coord, int brickCount);
    // The size of the group around `currentPos` among the cells of `table` still marked 1.
    static int ConnectCount(Table& table, glm::ivec2 currentPos);
};

}  // namespace board
