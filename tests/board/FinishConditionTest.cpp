/*
 * Checks the table of placement masks, which lists for each figure the positions it can take on a
 * 4 x 4 face, and the placement test that goes with it. A mask has one bit per cell, with cell (x,
 * y) at bit 15 - (4 * y + x). The first tests compare the table with counts and entries written
 * out here; later ones give the placement test faces with chosen free cells and collect the
 * figures it accepts.
 */
#include "board/Figures1010.h"
#include "board/FinishCondition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

namespace {

using board::Figures1010;
using board::FinishCondition;

// One row per shape, with the figure indices that share it. The count is distinct turns times
// positions: the T of figure 3 has 4 turns with 6 positions each, 24 in all, while the single
// brick looks the same in each turn and has 16.
struct SizeRow {
    std::vector<int> figures;
    std::size_t count;
    std::vector<std::uint32_t> listed;
};

const std::vector<SizeRow> kSizes{
    {{0, 10}, 16, {0x8000, 0x4000, 0x2000}}, {{1, 11}, 24, {0xC000, 0x6000, 0x3000}},
    {{2, 12}, 36, {0xC800, 0x6400, 0x3200}}, {{3, 13}, 24, {0xE400, 0x7200, 0x0E40}},
    {{4}, 24, {0xE800, 0x7400, 0x0E80}},     {{5, 14}, 8, {0xF000, 0x0F00, 0x00F0}},
    {{6, 15}, 9, {0xCC00, 0x6600, 0x3300}},  {{7}, 12, {0x6C00, 0x3600, 0x06C0}},
    {{8}, 24, {0xE200, 0x7100, 0x0E20}},     {{9}, 12, {0xC600, 0x6300, 0x0C60}},
};

int Bricks(const Figures1010::Shape& shape) {
    int bricks = 0;
    // A shape holds 1 for a brick and 0 for a gap, so the sum is the number of bricks.
    for (const auto& row : shape) bricks += std::accumulate(row.begin(), row.end(), 0);
    return bricks;
}

// Order carries no meaning for the placement test, so each listed mask is looked up wherever it stands.
TEST(BoardFinishCondition, MaskCountsAndListedEntriesMatchTheSizesTable) {
    const FinishCondition finish;
    for (const SizeRow& row : kSizes)
        for (int figure : row.figures) {
            const auto& masks = finish.condition[std::size_t(figure)];
            EXPECT_EQ(masks.size(), row.count) << "figure " << figure;
            for (std::uint32_t listed : row.listed)
                EXPECT_NE(std::find(masks.begin(), masks.end(), listed), masks.end())
                    << "figure " << figure << " lacks mask " << std::hex << listed;
        }
}

// The arrays start with turn 0 at the lower left, then one step right. The corner of three is left out: its
// listed masks (0xC800, ...) are its 270-degree turn, while turn 0 of the shape 1 1 / 1 0 covers 0x8C00 there.
TEST(BoardFinishCondition, FirstEntriesAreTurnZeroFromTheLowerLeft) {
    const FinishCondition finish;
    for (int figure : {0, 1, 3, 4, 5, 6, 7, 8, 9}) {
        const auto& row = *std::find_if(kSizes.begin(), kSizes.end(), [&](const SizeRow& r) {
            return std::find(r.figures.begin(), r.figures.end(), figure) != r.figures.end();
        });
        const auto& masks = finish.condition[std::size_t(figure)];
        ASSERT_GE(masks.size(), 3u);
        // For figure 3 the T at 0xE400 moves right once to 0x7200; being three wide, it then
        // starts again one row up, at 0x0E40.
        EXPECT_EQ(std::vector<std::uint32_t>(masks.begin(), masks.begin() + 3), row.listed) << "figure " << figure;
    }
}

TEST(BoardFinishCondition, MasksAreDistinctFaceMasksWithOneBitPerBrick) {
    const FinishCondition finish;
    for (int figure = 0; figure < Figures1010::kCount; ++figure) {
        const auto& masks = finish.condition[std::size_t(figure)];
        const int bricks = Bricks(Figures1010::Figures()[std::size_t(figure)]);
        // A shape that looks the same after a turn must not have its masks listed twice.
        EXPECT_EQ(std::set<std::uint32_t>(masks.begin(), masks.end()).size(), masks.size()) << "figure " << figure;
        for (std::uint32_t mask : masks) {
            EXPECT_EQ(mask & ~0xFFFFu, 0u) << "figure " << figure;
            EXPECT_EQ(std::popcount(mask), bricks) << "figure " << figure << ", mask " << std::hex << mask;
        }
    }
}

TEST(BoardFinishCondition, RepeatedFiguresShareTheirShapes) {
    const auto& figures = Figures1010::Figures();
    const int repeated[][2] = {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 5}, {15, 6}};
    for (const auto& [copy, original] : repeated)
        EXPECT_EQ(figures[std::size_t(copy)], figures[std::size_t(original)]) << "figure " << copy;
}

struct FaceCase {
    const char* name;
    std::uint32_t filled;
    std::set<int> accepted;
};

const std::set<int> kAll{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const std::set<int> kInARowOfFour{0, 1, 5, 10, 11, 14};

TEST(BoardFinishCondition, AcceptsExactlyTheFiguresThatFitTheFreeCells) {
    // A figure is accepted when one of its masks lies wholly in the free cells. With 0xF99F the
    // free bits are 0x0660, which is the square of figure 6, so that fits while a row of four does
    // not.
    std::vector<FaceCase> cases{
        {"empty face", 0x0000, kAll},
        {"full face", 0xFFFF, {}},
        {"only row 0 free", 0x0FFF, kInARowOfFour},
        {"only column 0 free", 0x7777, kInARowOfFour},
        {"only (0, 0) and (0, 1) free", 0x77FF, {0, 1, 10, 11}},
        {"checkerboard", 0xA5A5, {0, 10}},
        {"bits above the face do not count", 0xFFFF0000u, kAll},
        {"free 2 x 2 in the middle", 0xF99F, {0, 1, 2, 6, 10, 11, 12, 15}},
        {"only a T of four free", 0x1BFF, {0, 1, 2, 3, 10, 11, 12, 13}},
    };
    // Clearing bit 0 gives 0xFFFE, where only (3, 3) is free; just the single brick, figures 0 and
    // 10, fits there.
    for (int bit = 0; bit < 16; ++bit) cases.push_back({"one free cell", 0xFFFFu & ~(1u << bit), {0, 10}});
    const FinishCondition finish;
    for (const FaceCase& c : cases) {
        std::set<int> accepted;
        for (int figure = 0; figure < Figures1010::kCount; ++figure)
            if (finish.CanPlaceFigure(c.filled, figure)) accepted.insert(figure);
        EXPECT_EQ(accepted, c.accepted) << c.name << ", filled " << std::hex << c.filled;
    }
}

TEST(BoardFinishCondition, RefusesFigureIndicesOutsideTheTable) {
    const FinishCondition finish;
    // The face is empty, so a refusal can only come from the index.
    for (int figure : {-1, 16, 1000}) EXPECT_FALSE(finish.CanPlaceFigure(0, figure));
}

}  // namespace
