/*
 * Checks a grid of 6 faces with 4 x 4 cells each, in which cells that meet at an edge or corner of
 * the cube belong to one block and share one colour. The expected blocks come from the edge rules
 * below, joined by a union-find, and not from the grid's own table, so the two can be held against
 * each other. On that base the tests fill and free cells, watch the redraw hook, and compare face
 * masks and full-face checks with the stored colours. Cells are written as face, x, y, and colour
 * 0 means free.
 */
#include "board/CellGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using board::CellGrid;
using Cell = CellGrid::Cell;

// The twelve edges of the cube: for v = 0 to 3, cell A(v) and cell B(v) lie on the same block.
struct EdgeRule {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing. For the
    // edge 0 and 1, v = 0 pairs {0, 0, 0} with {1, 3, 3}, and v = 3 pairs {0, 0, 3} with {1, 0,
    // 3}.
    Cell (*a)(int v);
    Cell (*b)(int v);
};

// clang-format off
const std::array<EdgeRule, 12> kEdges{{
    {"0 and 1", [](int v) { return Cell{0, 0, v}; }, [](int v) { return Cell{1, 3 - v, 3}; }},
    {"0 and 2", [](int v) { return Cell{0, v, 0}; }, [](int v) { return Cell{2, v, 3}; }},
    {"0 and 3", [](int v) { return Cell{0, 3, v}; }, [](int v) { return Cell{3, v, 3}; }},
    {"0 and 4", [](int v) { return Cell{0, v, 3}; }, [](int v) { return Cell{4, 3 - v, 3}; }},
    {"1 and 4", [](int v) { return Cell{1, 0, v}; }, [](int v) { return Cell{4, 3, v}; }},
    {"4 and 3", [](int v) { return Cell{4, 0, v}; }, [](int v) { return Cell{3, 3, v}; }},
    {"3 and 2", [](int v) { return Cell{3, 0, v}; }, [](int v) { return Cell{2, 3, v}; }},
    {"2 and 1", [](int v) { return Cell{2, 0, v}; }, [](int v) { return Cell{1, 3, v}; }},
    {"5 and 4", [](int v) { return Cell{5, v, 0}; }, [](int v) { return Cell{4, 3 - v, 0}; }},
    {"5 and 1", [](int v) { return Cell{5, 0, v}; }, [](int v) { return Cell{1, v, 0}; }},
    {"5 and 2", [](int v) { return Cell{5, v, 3}; }, [](int v) { return Cell{2, v, 0}; }},
    {"5 and 3", [](int v) { return Cell{5, 3, v}; }, [](int v) { return Cell{3, 3 - v, 0}; }},
}};
// clang-format on

int CellId(const Cell& c) {
    // Gives ids 0 to 95 in the order face, x, y: {2, 1, 2} becomes (2 * 4 + 1) * 4 + 2 = 38. The
    // cell must be on the board, since the id is used as an array index.
    return (c[0] * 4 + c[1]) * 4 + c[2];
}

// Undoes CellId: 38 gives face 38 / 16 = 2, x = 9 % 4 = 1 and y = 38 % 4 = 2.
Cell CellOfId(int id) {
    return Cell{id / 16, id / 4 % 4, id % 4};
}

int BlockOf(const CellGrid& grid, const Cell& c) {
    return grid.BlockOf(c[0], c[1], c[2]);
}

int ColorAt(const CellGrid& grid, const Cell& c) {
    return grid.ColorAt(c[0], c[1], c[2]);
}

// The cells grouped by the edge rules alone (with corners joining three cells), independent of the block table:
// entry i is the smallest cell id of the group of cell i.
std::array<int, 96> EdgeGroups() {
    std::array<int, 96> parent{};
    std::iota(parent.begin(), parent.end(), 0);
    // Follows the parents up to a cell that is its own parent. A parent's id is never larger than
    // its child's, so the walk ends.
    auto root = [&](int i) {
        while (parent[std::size_t(i)] != i) i = parent[std::size_t(i)];
        return i;
    };
    for (const EdgeRule& edge : kEdges)
        for (int v = 0; v < 4; ++v) {
            int ra = root(CellId(edge.a(v)));
            int rb = root(CellId(edge.b(v)));
            // The larger root goes under the smaller, which keeps the smallest id of a group as
            // its root. The corner cells {0, 0, 3}, {1, 0, 3} and {4, 3, 3} have ids 3, 19 and 79
            // and so end in group 3. With equal roots this changes nothing.
            parent[std::size_t(std::max(ra, rb))] = std::min(ra, rb);
        }
    std::array<int, 96> group{};
    // The roots are read only after the last edge, because a later edge can still join two groups
    // and change a root.
    for (int i = 0; i < 96; ++i) group[std::size_t(i)] = root(i);
    return group;
}

// The face mask built cell by cell from the colours, as the rules define it.
std::uint32_t MaskFromColors(const CellGrid& grid, int face) {
    std::uint32_t mask = 0;
    // y is the outer loop and each cell shifts the earlier ones left, so (0, 0) ends at bit 15 and
    // (x, y) at bit 15 - (4 * y + x).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) mask = (mask << 1) | (grid.ColorAt(face, x, y) > 0 ? 1u : 0u);
    return mask;
}

// Counts cells and not blocks: one filled corner block counts as 3.
int CountFilled(const CellGrid& grid) {
    int filled = 0;
    for (int id = 0; id < 96; ++id) filled += ColorAt(grid, CellOfId(id)) > 0 ? 1 : 0;
    return filled;
}

TEST(BoardBlockTable, ListsEveryCellOnceInBlocksOfThreeTwoAndOne) {
    CellGrid grid;
    std::array<int, 96> seen{};
    std::map<std::size_t, int> blocksBySize;
    for (const auto& cells : grid.LinkBlock()) {
        ++blocksBySize[cells.size()];
        for (const Cell& c : cells) {
            ASSERT_TRUE(c[0] >= 0 && c[0] < 6 && c[1] >= 0 && c[1] < 4 && c[2] >= 0 && c[2] < 4);
            ++seen[std::size_t(CellId(c))];
        }
    }
    for (int id = 0; id < 96; ++id) EXPECT_EQ(seen[std::size_t(id)], 1) << "cell id " << id;
    // 24 middle cells, 24 edge blocks of two and 8 corner blocks of three: 24 + 48 + 24 = 96
    // cells.
    EXPECT_EQ(blocksBySize, (std::map<std::size_t, int>{{1, 24}, {2, 24}, {3, 8}}));
}

TEST(BoardBlockTable, EveryEdgeRuleHoldsForEveryValue) {
    CellGrid grid;
    for (const EdgeRule& edge : kEdges)
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(BlockOf(grid, edge.a(v)), BlockOf(grid, edge.b(v))) << "edge " << edge.name << ", v = " << v;
}

// Two cells share a block exactly when the edge rules join them: no block joins cells the rules keep apart.
TEST(BoardBlockTable, BlocksAreExactlyTheGroupsOfTheEdgeRules) {
    CellGrid grid;
    const auto groups = EdgeGroups();
    for (int i = 0; i < 96; ++i)
        for (int j = i + 1; j < 96; ++j) {
            const bool sameBlock = BlockOf(grid, CellOfId(i)) == BlockOf(grid, CellOfId(j));
            const bool sameGroup = groups[std::size_t(i)] == groups[std::size_t(j)];
            EXPECT_EQ(sameBlock, sameGroup) << "cell ids " << i << " and " << j;
        }
}

// Pins the block numbering: 0 to 15 cover face 0 from y = 3 down, 16 to 27 the ring at y = 2, 28
// to 39 the ring at y = 1, and 40 to 55 face 5. Block 5, for example, starts with {0, 1, 2}.
TEST(BoardBlockTable, BlockIndicesFollowTheLayersAndRings) {
    CellGrid grid;
    const auto& blocks = grid.LinkBlock();
    for (int b = 0; b < 16; ++b) EXPECT_EQ(blocks[std::size_t(b)].front(), (Cell{0, b % 4, 3 - b / 4})) << b;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(blocks[std::size_t(40 + 4 * y + x)].front(), (Cell{5, x, y}));
    for (int i = 0; i < 12; ++i) {
        const auto& upper = blocks[std::size_t(i) + 16];
        const auto& lower = blocks[std::size_t(i) + 28];
        ASSERT_EQ(upper.size(), lower.size()) << "ring position " << i;
        for (std::size_t k = 0; k < upper.size(); ++k) {
            EXPECT_EQ(upper[k][2], 2) << "block " << 16 + i;
            EXPECT_EQ(lower[k], (Cell{upper[k][0], upper[k][1], 1})) << "block " << 28 + i;
        }
    }
}

// Walking the ring at y = 2, each block lies beside the next one on some face (the ring closes on itself).
TEST(BoardBlockTable, RingBlocksGoAroundTheCubeInOrder) {
    CellGrid grid;
    const auto& blocks = grid.LinkBlock();
    for (int i = 0; i < 12; ++i) {
        bool beside = false;
        // A block on an edge has a cell on each of two faces, so it can touch its two neighbours
        // on different faces; one touching pair is enough. The remainder makes block 16 follow
        // block 27.
        for (const Cell& a : blocks[std::size_t(i) + 16])
            for (const Cell& b : blocks[std::size_t((i + 1) % 12) + 16])
                beside = beside || (a[0] == b[0] && std::abs(a[1] - b[1]) == 1 && a[2] == b[2]);
        EXPECT_TRUE(beside) << "blocks " << 16 + i << " and " << 16 + (i + 1) % 12;
    }
}

TEST(BoardBlockTable, LinkedCellIsTheInverseOfTheTable) {
    CellGrid grid;
    const auto& blocks = grid.LinkBlock();
    for (std::size_t b = 0; b < blocks.size(); ++b)
        for (const Cell& c : blocks[b]) {
            EXPECT_EQ(BlockOf(grid, c), int(b));
            EXPECT_EQ(grid.CellArray()[std::size_t(c[0])][std::size_t(c[1])][std::size_t(c[2])][0], int(b));
        }
    grid.LinkedBlock();
    grid.LinkedCell();
    EXPECT_EQ(grid.LinkBlock(), blocks) << "linking again must not grow the lists";
}

// Records each redraw with the colours the grid holds at that moment, so a redraw before the change shows up.
class BoardFill : public testing::Test {
protected:
    struct Redraw {
        int block;
        int colorIndex;
        std::vector<int> cellColors;
        bool operator==(const Redraw&) const = default;
    };

    BoardFill() {
        grid.SetRedrawHook([this](int block, int colorIndex) {
            std::vector<int> colors;
            for (const Cell& c : grid.LinkBlock()[std::size_t(block)]) colors.push_back(ColorAt(grid, c));
            redraws.push_back({block, colorIndex, colors});
        });
    }

    CellGrid grid;
    std::vector<Redraw> redraws;
};

TEST_F(BoardFill, CornerCellFillsItsThreeCells) {
    EXPECT_EQ(grid.Fill(0, 0, 3, 4), 0);
    for (const Cell& c : {Cell{0, 0, 3}, Cell{1, 0, 3}, Cell{4, 3, 3}}) EXPECT_EQ(ColorAt(grid, c), 4);
    EXPECT_EQ(CountFilled(grid), 3);
    EXPECT_EQ(redraws, (std::vector<Redraw>{{0, 4, {4, 4, 4}}}));
}

TEST_F(BoardFill, MiddleCellChangesAlone) {
    EXPECT_EQ(grid.Fill(2, 1, 2, 3), 0);
    EXPECT_EQ(grid.ColorAt(2, 1, 2), 3);
    EXPECT_EQ(CountFilled(grid), 1);
    EXPECT_EQ(redraws, (std::vector<Redraw>{{24, 3, {3}}}));
}

TEST_F(BoardFill, FreeingFromOneFaceFreesTheCellFilledFromTheOther) {
    for (const EdgeRule& edge : kEdges)
        for (int v = 0; v < 4; ++v) {
            grid.Fill(edge.a(v)[0], edge.a(v)[1], edge.a(v)[2], 2);
            ASSERT_EQ(ColorAt(grid, edge.b(v)), 2) << edge.name << ", v = " << v;
            grid.Fill(edge.b(v)[0], edge.b(v)[1], edge.b(v)[2], 0);
            EXPECT_EQ(CountFilled(grid), 0) << edge.name << ", v = " << v;
        }
}

// Against a model that keeps one colour per group of the edge rules: every cell must show its group's colour, and
// every Fill must redraw exactly once, the block of its cell, after the change.
TEST_F(BoardFill, RandomSequencesKeepEachBlockInOneColour) {
    const auto groups = EdgeGroups();
    std::array<int, 96> groupColor{};
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> cellId(0, 95);
    std::uniform_int_distribution<int> color(0, 6);
    for (int step = 0; step < 3000; ++step) {
        const Cell c = CellOfId(cellId(random));
        const int colorIndex = color(random);
        redraws.clear();
        ASSERT_EQ(grid.Fill(c[0], c[1], c[2], colorIndex), 0);
        // The model stores the colour only at the group's smallest id, and the loop below compares
        // each cell of the group with that entry.
        groupColor[std::size_t(groups[std::size_t(CellId(c))])] = colorIndex;
        ASSERT_EQ(redraws.size(), 1u);
        EXPECT_EQ(redraws[0].block, BlockOf(grid, c));
        EXPECT_EQ(redraws[0].colorIndex, colorIndex);
        for (int colorSeen : redraws[0].cellColors) EXPECT_EQ(colorSeen, colorIndex);
        for (int id = 0; id < 96; ++id)
            ASSERT_EQ(ColorAt(grid, CellOfId(id)), groupColor[std::size_t(groups[std::size_t(id)])])
                << "step " << step << ", cell id " << id;
        for (int face = 0; face < 6; ++face)
            ASSERT_EQ(grid.FaceMask(face), MaskFromColors(grid, face)) << "step " << step << ", face " << face;
    }
}

TEST_F(BoardFill, InitializeFreesEverythingAndRedrawsEachCellInOrder) {
    for (int id = 0; id < 96; id += 5) grid.Fill(CellOfId(id)[0], CellOfId(id)[1], CellOfId(id)[2], 1 + id % 6);
    redraws.clear();
    grid.Initialize();
    EXPECT_EQ(CountFilled(grid), 0);
    for (int face = 0; face < 6; ++face) EXPECT_EQ(grid.FaceMask(face), 0u) << "face " << face;
    std::vector<int> expectedOrder;
    // Redraws are expected once per cell and not once per block, with y running fastest: a corner
    // block appears three times, and there are 96 entries in all.
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) expectedOrder.push_back(grid.BlockOf(face, x, y));
    std::vector<int> order;
    for (const Redraw& r : redraws) {
        order.push_back(r.block);
        EXPECT_EQ(r.colorIndex, 0);
    }
    EXPECT_EQ(order, expectedOrder);
    const auto& blocks = grid.LinkBlock();
    for (std::size_t b = 0; b < blocks.size(); ++b)
        for (const Cell& c : blocks[b]) EXPECT_EQ(BlockOf(grid, c), int(b));
}

TEST_F(BoardFill, SetCellColorChangesTheBlockWithoutRedraw) {
    grid.Fill(0, 3, 0, 5);
    redraws.clear();
    // The cells used here are one corner block: it is filled through face 0, freed through face 3
    // and filled again through face 2.
    grid.SetCellColor(3, 0, 3, 0);
    EXPECT_EQ(CountFilled(grid), 0);
    grid.SetCellColor(2, 3, 3, 2);
    for (const Cell& c : {Cell{0, 3, 0}, Cell{2, 3, 3}, Cell{3, 0, 3}}) EXPECT_EQ(ColorAt(grid, c), 2);
    EXPECT_EQ(CountFilled(grid), 3);
    EXPECT_TRUE(redraws.empty());
}

TEST_F(BoardFill, CellsOffTheBoardAreRefused) {
    for (int id = 0; id < 96; id += 3) grid.Fill(CellOfId(id)[0], CellOfId(id)[1], CellOfId(id)[2], 1);
    // A copy of the whole table, so that a stray write by one of the refused calls shows in the
    // comparison below.
    const CellGrid::CellTable before = grid.CellArray();
    redraws.clear();
    // One step below and above each range, then the int limits, where arithmetic on an index ahead
    // of its range check could overflow.
    const std::array<Cell, 8> bad{
        {{-1, 0, 0}, {6, 0, 0}, {0, -1, 0}, {0, 4, 0}, {0, 0, -1}, {0, 0, 4}, {INT_MIN, 0, 0}, {2, 1, INT_MAX}}};
    for (const Cell& c : bad) {
        // Fill returns 0 here just as it does for a cell on the board, so the result does not tell
        // a refused cell from a filled one.
        EXPECT_EQ(grid.Fill(c[0], c[1], c[2], 3), 0);
        grid.SetCellColor(c[0], c[1], c[2], 3);
        EXPECT_EQ(BlockOf(grid, c), -1);
        EXPECT_EQ(ColorAt(grid, c), 0);
    }
    EXPECT_EQ(grid.CellArray(), before);
    EXPECT_TRUE(redraws.empty());
    for (int side : {-1, 6, INT_MAX}) {
        EXPECT_FALSE(grid.CheckSide(side));
        EXPECT_EQ(grid.FaceMask(side), 0u);
    }
    for (int figure : {-1, 16, INT_MIN}) EXPECT_FALSE(grid.CanPlaceFigure(figure));
}

struct MaskCase {
    const char* name;
    std::vector<std::array<int, 2>> cells;  // (x, y) filled on face 2
    std::uint32_t mask;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures; without it
// the struct would appear as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardFaceMask : public testing::TestWithParam<MaskCase> {};

TEST_P(BoardFaceMask, CellXYIsBit15Minus4YPlusX) {
    CellGrid grid;
    // Border cells also fill their neighbours on other faces, so only the mask of face 2 is
    // compared. For (0, 1) the bit is 15 - 4 = 11, which gives 0x0800.
    for (const auto& [x, y] : GetParam().cells) grid.Fill(2, x, y, 1);
    EXPECT_EQ(grid.FaceMask(2), GetParam().mask);
}

// The last argument turns the case name into the test name, so a name may hold only letters,
// digits and underscores and must not repeat.
INSTANTIATE_TEST_SUITE_P(Cases, BoardFaceMask,
                         testing::Values(MaskCase{"cell_0_0", {{0, 0}}, 0x8000}, MaskCase{"cell_3_0", {{3, 0}}, 0x1000},
                                         MaskCase{"cell_0_1", {{0, 1}}, 0x0800}, MaskCase{"cell_3_3", {{3, 3}}, 0x0001},
                                         MaskCase{"row_0", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0xF000},
                                         MaskCase{"row_2", {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, 0x00F0},
                                         MaskCase{"column_0", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0x8888},
                                         MaskCase{"column_3", {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, 0x1111}),
                         [](const testing::TestParamInfo<MaskCase>& param) { return std::string(param.param.name); });

TEST(BoardCheckSide, TrueOnlyWhenAllSixteenCellsAreFilled) {
    CellGrid grid;
    // Four different colours: a face is full when its cells are filled, whatever their colours.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) grid.Fill(3, x, y, 1 + x);
    EXPECT_TRUE(grid.CheckSide(3));
    EXPECT_FALSE(grid.CheckSide(2)) << "only the shared border column of face 2 is filled";
    EXPECT_EQ(grid.FaceMask(2), 0x1111u);
    // {2, 3, 1} and {3, 0, 1} are one block, so freeing it from face 2 opens face 3.
    grid.Fill(2, 3, 1, 0);
    EXPECT_FALSE(grid.CheckSide(3));
}

// A face with a single free cell is not full, wherever that cell is: corner, border or middle, on every face.
TEST(BoardCheckSide, AnySingleFreeCellKeepsTheFaceFromBeingFull) {
    for (int face = 0; face < 6; ++face) {
        // A new grid for each face, since filling one face also fills border cells of its
        // neighbours.
        CellGrid grid;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) grid.Fill(face, x, y, 2);
        ASSERT_TRUE(grid.CheckSide(face)) << "face " << face;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                grid.Fill(face, x, y, 0);
                EXPECT_FALSE(grid.CheckSide(face)) << "face " << face << ", free cell " << x << "," << y;
                grid.Fill(face, x, y, 2);
            }
        EXPECT_TRUE(grid.CheckSide(face)) << "face " << face;
    }
}

}  // namespace
