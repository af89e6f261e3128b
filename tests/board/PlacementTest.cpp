/*
 * Tests two answers about fitting a shape on a cube of six 4 x 4 faces: whether the board has room
 * for a figure anywhere, and what becomes of bricks dropped on one face seen at an angle. The
 * first is compared with hand-made boards and with a slow search that turns the shape and tries
 * offsets over the cell table. The second is compared with a table of drops and with a sweep over
 * the figures' own cells. Boards are set up through Fill, where colour 0 frees a cell, and a
 * reused grid goes through Initialize before its next board.
 */
#include "board/CellGrid.h"
#include "board/Figures1010.h"
#include "board/Placement.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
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

// Edge blocks are written from more than one face, since neighbouring faces share them; with one
// colour for the whole cube the order of writes does not matter.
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
                // x and y stay at 1 or 2 because a middle cell belongs to one face, while a border
                // cell would free cells on neighbouring faces too.
                grid.Fill(face, x, y, 0);
                EXPECT_EQ(AcceptedFigures(grid), (std::set<int>{0, 10})) << face << " " << x << " " << y;
            }
}

// Freeing a corner frees a cell on each of three faces; none of them has a free neighbour, so a pair still fails.
TEST(BoardPlacement, FreeCornerIsOneCellOnEachOfItsFaces) {
    CellGrid grid;
    FillAll(grid, 2);
    grid.Fill(2, 0, 0, 0);
    // Bit x * 4 + y of the mask is set for a filled cell: (3, 0) is bit 12, so 0xFFFF loses
    // 0x1000, and (0, 3) is bit 3, so it loses 0x0008.
    EXPECT_EQ(grid.FaceMask(1), 0xEFFFu) << "cell (1, 3, 0)";
    EXPECT_EQ(grid.FaceMask(5), 0xFFF7u) << "cell (5, 0, 3)";
    EXPECT_EQ(AcceptedFigures(grid), (std::set<int>{0, 10}));
    grid.Fill(1, 2, 0, 0);
    EXPECT_EQ(AcceptedFigures(grid), (std::set<int>{0, 1, 10, 11})) << "(1, 2, 0) and (1, 3, 0) form a pair";
}

// The slow reference: every quarter turn of the shape (turned counter-clockwise here), at every offset on every
// face, checked brick by brick against the cell table.
Shape TurnCounterClockwise(const Shape& shape) {
    // The right end of a row goes to the top: in a 1 x 3 shape the brick at c = 2 lands at [0][0]
    // and the one at c = 0 at [2][0]. The width is read from the first row, so the shape needs at
    // least one row and rows of equal length.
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
            // Gaps in the shape are skipped before the bounds test, so they may hang over the edge
            // or lie on filled cells.
            if (shape[std::size_t(r)][std::size_t(c)] == 0) continue;
            const int x = offsetX + c;
            // Row 0 is the top of the shape while y counts upwards: with 3 rows at offsetY 1, row
            // 0 tests y = 3 and row 2 tests y = 1.
            const int y = offsetY + rows - 1 - r;
            // Offsets start at 0, so x and y cannot be negative and only the upper limits need a
            // test. It has to come before the table is indexed.
            if (x > 3 || y > 3) return false;
            if (grid.CellArray()[std::size_t(face)][std::size_t(x)][std::size_t(y)][1] > 0) return false;
        }
    return true;
}

bool ReferenceCanPlace(const CellGrid& grid, int figure) {
    Shape shape = Figures1010::Figures()[std::size_t(figure)];
    // The shape is tried as given and turned after each round; the answer is false only after 4 x
    // 6 x 16 = 384 positions have failed.
    for (int turn = 0; turn < 4; ++turn, shape = TurnCounterClockwise(shape))
        for (int face = 0; face < 6; ++face)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if (FitsAt(grid, face, shape, x, y)) return true;
    return false;
}

TEST(BoardPlacement, AgreesWithBrickByBrickSearchOnRandomBoards) {
    // The fixed seed repeats the same boards on each run with one standard library; another
    // library's distributions may draw different ones from it.
    std::mt19937 random(97531u);
    // unit stays below 1.0, so density 1.0 fills the whole cube, while 0.5 leaves room for larger
    // figures.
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
            // Index 0 counts refusals and 1 acceptances. The closing check wants more than 100 of
            // both, since agreement on boards that all give one answer would prove little.
            ++answers[std::size_t(figure)][expected ? 1 : 0];
        }
    }
    for (int figure = 0; figure < Figures1010::kCount; ++figure) {
        EXPECT_GT(answers[std::size_t(figure)][0], 100) << "too few boards refuse figure " << figure;
        EXPECT_GT(answers[std::size_t(figure)][1], 100) << "too few boards take figure " << figure;
    }
}


// A released figure against the rule of the drop: its bricks' view cells over a face turned by an angle, some
// cells of the board filled beforehand (board coordinates), and what comes of it.
struct DropCase {
    const char* what;
    int face;
    int angle;
    std::vector<CellGrid::Cell> filled;
    std::vector<glm::ivec2> bricks;
    board::Placement::Outcome outcome;
    // For a placement: the board cells in brick order and the middle of the bricks' bounding box.
    std::vector<glm::ivec2> cells;
    // In view cells, unlike cells: the row at 90 degrees covers board cells (3, 0) to (3, 2), yet
    // its centre is (1, 0). For the tee it is the middle of the box, y = 1.5, and not the bricks'
    // mean of 1.25.
    glm::vec2 centre;
};

TEST(PlacementRule, PlacesAllOrNothingByTheFirstRuleBroken) {
    using Outcome = board::Placement::Outcome;
    // The expected cells follow from turning view cell (x, y) into board cell (3 - y, x) at 90
    // degrees, (3 - x, 3 - y) at 180 and (y, 3 - x) at 270. Where one drop breaks two rules, the
    // earlier brick in the list decides the outcome.
    const std::vector<DropCase> cases{
        {"a single brick", 2, 0, {}, {{1, 2}}, Outcome::Placed, {{1, 2}}, {1.0f, 2.0f}},
        {"a tee, its middle brick last", 2, 0, {}, {{1, 1}, {2, 1}, {3, 1}, {2, 2}}, Outcome::Placed,
         {{1, 1}, {2, 1}, {3, 1}, {2, 2}}, {2.0f, 1.5f}},
        {"a row at 90 degrees lands in a board column", 5, 90, {}, {{0, 0}, {1, 0}, {2, 0}}, Outcome::Placed,
         {{3, 0}, {3, 1}, {3, 2}}, {1.0f, 0.0f}},
        {"a pair at 180 degrees", 1, 180, {}, {{0, 3}, {0, 2}}, Outcome::Placed, {{3, 0}, {3, 1}}, {0.0f, 2.5f}},
        {"a pair at 270 degrees", 4, 270, {}, {{2, 0}, {3, 0}}, Outcome::Placed, {{0, 1}, {0, 0}}, {2.5f, 0.0f}},
        {"a chain that joins only through its last brick", 2, 0, {}, {{0, 0}, {2, 0}, {1, 0}}, Outcome::Placed,
         {{0, 0}, {2, 0}, {1, 0}}, {1.0f, 0.0f}},
        {"filled cells elsewhere do not matter", 2, 0, {{2, 0, 0}, {3, 1, 1}}, {{1, 0}, {1, 1}}, Outcome::Placed,
         {{1, 0}, {1, 1}}, {1.0f, 0.5f}},
        {"left of the face", 2, 0, {}, {{-1, 2}, {0, 2}}, Outcome::OffFace, {}, {}},
        {"right of the face", 2, 0, {}, {{3, 2}, {4, 2}}, Outcome::OffFace, {}, {}},
        {"below the face", 2, 0, {}, {{1, 0}, {1, -1}}, Outcome::OffFace, {}, {}},
        {"above the face", 2, 0, {}, {{1, 3}, {1, 4}}, Outcome::OffFace, {}, {}},
        {"on a filled cell", 2, 0, {{2, 2, 2}}, {{1, 2}, {2, 2}}, Outcome::OnFilledCell, {}, {}},
        {"the filled cell is the board's, not the view's", 2, 90, {{2, 3, 0}}, {{0, 0}}, Outcome::OnFilledCell, {}, {}},
        {"the view's cell is free at 90 degrees", 2, 90, {{2, 0, 0}}, {{0, 0}}, Outcome::Placed, {{3, 0}},
         {0.0f, 0.0f}},
        {"a neighbour's fill reaches the shared block", 2, 0, {{3, 0, 0}}, {{3, 0}}, Outcome::OnFilledCell, {}, {}},
        {"a filled cell before an off-face brick", 2, 0, {{2, 0, 0}}, {{0, 0}, {-1, 0}}, Outcome::OnFilledCell, {},
         {}},
        {"an off-face brick before a filled cell", 2, 0, {{2, 0, 0}}, {{-1, 0}, {0, 0}}, Outcome::OffFace, {}, {}},
        {"diagonal neighbours", 2, 0, {}, {{1, 1}, {2, 2}}, Outcome::NotConnected, {}, {}},
        {"a cell between them", 2, 0, {}, {{0, 1}, {2, 1}}, Outcome::NotConnected, {}, {}},
        {"two bricks over one cell", 2, 0, {}, {{1, 1}, {1, 1}}, Outcome::NotConnected, {}, {}},
        {"no bricks", 2, 0, {}, {}, Outcome::NotConnected, {}, {}},
    };
    CellGrid grid;
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Initialize();
        for (const auto& [face, x, y] : c.filled) grid.Fill(face, x, y, 4);
        const board::Placement::Result result = board::Placement::Test(grid, c.face, c.angle, c.bricks);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.cells, c.cells);
        // A placement earns one point per brick and a refusal none; a refusal also leaves the
        // cells empty and the centre at zero.
        EXPECT_EQ(result.points, c.outcome == Outcome::Placed ? int(c.bricks.size()) : 0);
        EXPECT_EQ(result.centre, c.centre);
    }
}

// Every placement of every figure at every rotation on an empty face is taken, and refused once any one of its
// cells is filled: the rule agrees with the shapes' own cells at each angle.
TEST(PlacementRule, EveryShapeOnAnEmptyFaceIsTakenAndRefusedOverAnyOneFilledCell) {
    CellGrid grid;
    int placements = 0;
    for (int figure = 0; figure < Figures1010::kCount; ++figure) {
        Shape shape = Figures1010::Figures()[std::size_t(figure)];
        for (int turn = 0; turn < 4; ++turn, shape = TurnCounterClockwise(shape)) {
            std::vector<glm::ivec2> cells;
            const int rows = int(shape.size());
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < int(shape[std::size_t(r)].size()); ++c)
                    if (shape[std::size_t(r)][std::size_t(c)] != 0) cells.push_back({c, rows - 1 - r});
            // The shape stands in the view's lower left corner, so the four angles carry it to the
            // four corners of the board face.
            for (int angle : {0, 90, 180, 270}) {
                SCOPED_TRACE("figure " + std::to_string(figure) + " turn " + std::to_string(turn) + " angle " +
                             std::to_string(angle));
                grid.Initialize();
                const auto placed = board::Placement::Test(grid, 2, angle, cells);
                ASSERT_EQ(placed.outcome, board::Placement::Outcome::Placed);
                for (const glm::ivec2 cell : placed.cells) {
                    // Clearing first leaves just this one cell filled on the face. The placed
                    // cells are already board cells, so they go to Fill without turning.
                    grid.Initialize();
                    grid.Fill(2, cell.x, cell.y, 1);
                    EXPECT_EQ(board::Placement::Test(grid, 2, angle, cells).outcome,
                              board::Placement::Outcome::OnFilledCell);
                }
                ++placements;
            }
        }
    }
    // Four turns by four angles make 16 placements per figure, counted even where a symmetrical
    // shape repeats itself.
    EXPECT_EQ(placements, Figures1010::kCount * 16);
}

}  // namespace
