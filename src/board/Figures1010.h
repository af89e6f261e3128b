#pragma once

#include <array>
#include <vector>

namespace board {

// The shapes of the figures a player is offered; figures 10 to 15 repeat shapes 0, 1, 2, 3, 5 and 6 so that a
// uniform draw of a figure index offers those six twice as often as the other four.
class Figures1010 {
public:
    // A brick grid [row][column]: 1 is a brick, 0 an empty place; row 0 is the top row as the figure is shown at
    // rotation 0, column 0 its left column.
    using Shape = std::vector<std::vector<int>>;

    static constexpr int kCount = 16;

    // The shapes by figure index, built on first use and never changed afterwards.
    static const std::array<Shape, kCount>& Figures();
};

}  // namespace board
