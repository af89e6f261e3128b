#pragma once

#include "board/Figures1010.h"

#include <array>
#include <cstdint>
#include <vector>

namespace board {

// For every figure index, each place on a 4 x 4 face where the figure's shape fits in any of its quarter turns, as a
// face mask (cell (x, y) is bit 15 - (4y + x)); decides whether a figure still fits a face.
class FinishCondition {
public:
    using MaskList = std::vector<std::uint32_t>;

    // Generates the masks from Figures1010: the distinct quarter turns of each shape in the order 0, 90, 180, 270
    // degrees, and for each turn every offset with y outermost, so every placement stands exactly once.
    FinishCondition();

    // True when some placement of the figure covers only free cells of a face whose filled cells are sideCondition;
    // false for a figure index outside 0 to 15.
    bool CanPlaceFigure(std::uint32_t sideCondition, int figureIndex) const;

    // condition[figureIndex] lists the figure's placement masks; it never changes after construction.
    const std::array<MaskList, Figures1010::kCount> condition;

private:
    std::array<int, Figures1010::kCount> brickCount;
};

}  // namespace board
