/*
 * Checks each brick in turn for lying on the face and over a free cell, then checks the whole
 * group for connection by a flood fill. Only a figure that passes everything gets points and a
 * centre.
 */
#include "board/Placement.h"

#include "board/RotateIndex.h"

#include <glm/common.hpp>

#include <cstddef>
#include <limits>

namespace board {

bool Placement::OnFace(glm::ivec2 viewCell) {
    return viewCell.x >= 0 && viewCell.y >= 0 && viewCell.x < CellGrid::kFaceSize && viewCell.y < CellGrid::kFaceSize;
}

Placement::Result Placement::Test(const CellGrid& grid, int face, int angle, const std::vector<glm::ivec2>& viewCells) {
    Result result;
    for (glm::ivec2 view : viewCells) {
        // This comes first because ColorAt answers 0, the value of a free cell, for a cell off the
        // board.
        if (!OnFace(view)) return {Outcome::OffFace};
        const glm::ivec2 cell = RotateIndex(view, angle);
        if (grid.ColorAt(face, cell.x, cell.y) != 0) return {Outcome::OnFilledCell};
        result.cells.push_back(cell);
    }
    if (!IsConnect(viewCells, int(viewCells.size()))) return {Outcome::NotConnected};

    // View coordinates on the face are never negative, so 0 can start the maximum. Bricks on (0,
    // 0), (1, 0) and (1, 1) give the centre (0.5, 0.5).
    glm::vec2 low(std::numeric_limits<float>::max()), high(0.0f);
    for (glm::ivec2 view : viewCells) {
        low = glm::min(low, glm::vec2(view));
        high = glm::max(high, glm::vec2(view));
    }
    result.points = int(viewCells.size());
    result.centre = (low + high) / 2.0f;
    return result;
}

bool Placement::IsConnect(const std::vector<glm::ivec2>& coord, int brickCount) {
    Table table{};
    for (glm::ivec2 c : coord) table[std::size_t(c.x)][std::size_t(c.y)] = 1;
    return !coord.empty() && ConnectCount(table, coord[0]) == brickCount;
}

int Placement::ConnectCount(Table& table, glm::ivec2 p) {
    // Marking the cell before visiting its neighbours counts it once and ends the recursion.
    table[std::size_t(p.x)][std::size_t(p.y)] = 2;
    int count = 1;
    for (glm::ivec2 n :
         {glm::ivec2(p.x - 1, p.y), glm::ivec2(p.x + 1, p.y), glm::ivec2(p.x, p.y + 1), glm::ivec2(p.x, p.y - 1)})
        if (OnFace(n) && table[std::size_t(n.x)][std::size_t(n.y)] == 1) count += ConnectCount(table, n);
    return count;
}

}  // namespace board
