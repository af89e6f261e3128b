#include "board/FinishCondition.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace board {

namespace {

using Shape = Figures1010::Shape;

constexpr int kFaceSize = 4;
constexpr std::uint32_t kFaceBits = 0xFFFFu;

// The shape turned a quarter clockwise as it is shown: its left column becomes its top row.
Shape TurnClockwise(const Shape& shape) {
    const std::size_t rows = shape.size();
    const std::size_t columns = shape.front().size();
    Shape turned(columns, std::vector<int>(rows, 0));
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) turned[c][rows - 1 - r] = shape[r][c];
    return turned;
}

// The cells covered by the shape with its lower left corner on cell (offsetX, offsetY); rows run downwards on the
// shape but y runs upwards on the face.
std::uint32_t PlacementMask(const Shape& shape, int offsetX, int offsetY) {
    const int rows = static_cast<int>(shape.size());
    std::uint32_t mask = 0;
    for (int r = 0; r < rows; ++r) {
        const auto& row = shape[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[static_cast<std::size_t>(c)] == 0) continue;
            const int x = offsetX + c;
            const int y = offsetY + rows - 1 - r;
            mask |= 1u << (15 - (kFaceSize * y + x));
        }
    }
    return mask;
}

FinishCondition::MaskList PlacementsOf(const Shape& shape) {
    std::vector<Shape> turns{shape};
    Shape turn = shape;
    for (int quarter = 1; quarter < 4; ++quarter) {
        turn = TurnClockwise(turn);
        if (std::find(turns.begin(), turns.end(), turn) == turns.end()) turns.push_back(turn);
    }
    FinishCondition::MaskList masks;
    for (const Shape& t : turns) {
        const int rows = static_cast<int>(t.size());
        const int columns = static_cast<int>(t.front().size());
        for (int y = 0; y + rows <= kFaceSize; ++y)
            for (int x = 0; x + columns <= kFaceSize; ++x) masks.push_back(PlacementMask(t, x, y));
    }
    return masks;
}

std::array<FinishCondition::MaskList, Figures1010::kCount> BuildCondition() {
    std::array<FinishCondition::MaskList, Figures1010::kCount> condition;
    const auto& figures = Figures1010::Figures();
    for (std::size_t i = 0; i < condition.size(); ++i) condition[i] = PlacementsOf(figures[i]);
    return condition;
}

}  // namespace

FinishCondition::FinishCondition() : condition(BuildCondition()), brickCount{} {
    for (std::size_t i = 0; i < condition.size(); ++i) brickCount[i] = std::popcount(condition[i].front());
}

bool FinishCondition::CanPlaceFigure(std::uint32_t sideCondition, int figureIndex) const {
    if (figureIndex < 0 || figureIndex >= Figures1010::kCount) return false;
    const auto index = static_cast<std::size_t>(figureIndex);
    const std::uint32_t filled = sideCondition & kFaceBits;
    // A face with fewer free cells than the figure has bricks cannot take it; this settles the nearly full faces
    // of a late game without scanning their masks.
    if (kFaceSize * kFaceSize - std::popcount(filled) < brickCount[index]) return false;
    for (std::uint32_t mask : condition[index])
        if ((filled & mask) == 0) return true;
    return false;
}

}  // namespace board
