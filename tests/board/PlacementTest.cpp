#include "board/CellGrid.h"
#include "board/Figures1010.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <vector>

namespace {

using board::CellGrid;
using board::Figures1010;
using Shape = Figures1010::Shape;

std::set<int> AcceptedFigures(const CellGrid& grid) {
    std::set<int> accepted;
    for (int figure = 0; figure < Figures1010::kCount; ++figure)
        if (grid.CanPlaceFigure(figure)) accepted.insert(figure);
    return accepted;
}

void FillAll(CellGrid& grid, int colorIndex) {
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) grid.Fill(face, x, y, colorIndex);
}

TEST(BoardPlacement, EmptyCubeTakesEveryFigure) {
    CellGrid grid;
    EXPECT_EQ(AcceptedFigures(grid).size(), 16u);
}

TEST(BoardPlacement, FullCubeTakesNone) {
    CellGrid grid;
    FillAll(grid, 3);
    EXPECT_TRUE(AcceptedFigures(grid).empty());
}

TEST(BoardPlacement, OneFreeMiddleCellTakesOnlyTheSingleBricks) {
    for (int face = 0; face < 6; ++face)
        for (int x = 1; x < 3; ++x)
            for (int y = 1; y < 3; ++y) {
                CellGrid grid;
                FillAll(grid, 1);
                grid.Fill(face, x, y, 0);
                EXPECT_EQ(AcceptedFigures(grid), (std::set<int>{0, 10})) << face << " " << x << " " << y;
            }
}

// Freeing a corner frees a cell on each of three faces; none of them has a free neighbour, so a pair still fails.
TEST(BoardPlacement, FreeCornerIsOneCellOnEachOfItsFaces) {
    CellGrid grid;
    FillAll(grid, 2);
    grid.Fill(2, 0, 0, 0);
    EXPECT_EQ(grid.FaceMask(1), 0xEFFFu) << "cell (1, 3, 0)";
    EXPECT_EQ(grid.FaceMask(5), 0xFFF7u) << "cell (5, 0, 3)";
    EXPECT_EQ(AcceptedFigures(grid), (std::set<int>{0, 10}));
    grid.Fill(1, 2, 0, 0);
    EXPECT_EQ(AcceptedFigures(grid), (std::set<int>{0, 1, 10, 11})) << "(1, 2, 0) and (1, 3, 0) form a pair";
}

// The slow reference: every quarter turn of the shape (turned counter-clockwise here), at every offset on every
// face, checked brick by brick against the cell table.
Shape TurnCounterClockwise(const Shape& shape) {
    const std::size_t rows = shape.size();
    const std::size_t columns = shape[0].size();
    Shape turned(columns, std::vector<int>(rows));
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) turned[columns - 1 - c][r] = shape[r][c];
    return turned;
}

bool FitsAt(const CellGrid& grid, int face, const Shape& shape, int offsetX, int offsetY) {
    const int rows = int(shape.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < int(shape[std::size_t(r)].size()); ++c) {
            if (shape[std::size_t(r)][std::size_t(c)] == 0) continue;
            const int x = offsetX + c;
            const int y = offsetY + rows - 1 - r;
            if (x > 3 || y > 3) return false;
            if (grid.CellArray()[std::size_t(face)][std::size_t(x)][std::size_t(y)][1] > 0) return false;
        }
    return true;
}

bool ReferenceCanPlace(const CellGrid& grid, int figure) {
    Shape shape = Figures1010::Figures()[std::size_t(figure)];
    for (int turn = 0; turn < 4; ++turn, shape = TurnCounterClockwise(shape))
        for (int face = 0; face < 6; ++face)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if (FitsAt(grid, face, shape, x, y)) return true;
    return false;
}

TEST(BoardPlacement, AgreesWithBrickByBrickSearchOnRandomBoards) {
    std::mt19937 random(97531u);
    const std::array<double, 6> densities{0.5, 0.7, 0.8, 0.9, 0.95, 1.0};
    std::uniform_int_distribution<std::size_t> pickDensity(0, densities.size() - 1);
    std::uniform_int_distribution<int> color(1, 6);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::array<std::array<int, 2>, Figures1010::kCount> answers{};
    CellGrid grid;
    for (int board = 0; board < 4000; ++board) {
        grid.Initialize();
        const double density = densities[pickDensity(random)];
        for (int face = 0; face < 6; ++face)
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y) grid.Fill(face, x, y, unit(random) < density ? color(random) : 0);
        for (int figure = 0; figure < Figures1010::kCount; ++figure) {
            const bool expected = ReferenceCanPlace(grid, figure);
            ASSERT_EQ(grid.CanPlaceFigure(figure), expected) << "board " << board << ", figure " << figure;
            ++answers[std::size_t(figure)][expected ? 1 : 0];
        }
    }
    for (int figure = 0; figure < Figures1010::kCount; ++figure) {
        EXPECT_GT(answers[std::size_t(figure)][0], 100) << "too few boards refuse figure " << figure;
        EXPECT_GT(answers[std::size_t(figure)][1], 100) << "too few boards take figure " << figure;
    }
}

}  // namespace
