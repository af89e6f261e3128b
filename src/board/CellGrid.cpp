/*
 * Holds the colour and block number of each of the 96 face cells of a 4 x 4 x 4 cube and answers
 * whether a face is full or a figure still fits. Cells of the same block share one colour, so a
 * write at an edge or corner reaches two or three faces. A 16-bit mask per face is kept in step
 * with the colours, and the full-face and fit tests read only these masks. The block table has to
 * be loaded before cells are linked to it, and writes rely on those links.
 */
#include "board/CellGrid.h"

#include <cstddef>
#include <utility>

namespace board {

namespace {

// Blocks 0 to 15 are the layer of face 0, 16 to 27 the ring of faces 1 to 4 at y = 2, 28 to 39 the ring at y = 1,
// 40 to 55 the layer of face 5; each block lists its cells as (face, x, y).
const CellGrid::BlockList& BlockTable() {
    using Cells = std::vector<CellGrid::Cell>;
    // The position in this list is the block number handed to the redraw hook, so reordering
    // entries would detach cells from their drawn objects. No block lists two cells of one face.
    static const CellGrid::BlockList table{
        Cells{{0, 0, 3}, {1, 0, 3}, {4, 3, 3}},
        Cells{{0, 1, 3}, {4, 2, 3}},
        Cells{{0, 2, 3}, {4, 1, 3}},
        Cells{{0, 3, 3}, {3, 3, 3}, {4, 0, 3}},
        Cells{{0, 0, 2}, {1, 1, 3}},
        Cells{{0, 1, 2}},
        Cells{{0, 2, 2}},
        Cells{{0, 3, 2}, {3, 2, 3}},
        Cells{{0, 0, 1}, {1, 2, 3}},
        Cells{{0, 1, 1}},
        Cells{{0, 2, 1}},
        Cells{{0, 3, 1}, {3, 1, 3}},
        Cells{{0, 0, 0}, {1, 3, 3}, {2, 0, 3}},
        Cells{{0, 1, 0}, {2, 1, 3}},
        Cells{{0, 2, 0}, {2, 2, 3}},
        Cells{{0, 3, 0}, {2, 3, 3}, {3, 0, 3}},

        Cells{{1, 0, 2}, {4, 3, 2}},
        Cells{{4, 2, 2}},
        Cells{{4, 1, 2}},
        Cells{{4, 0, 2}, {3, 3, 2}},
        Cells{{3, 2, 2}},
        Cells{{3, 1, 2}},
        Cells{{3, 0, 2}, {2, 3, 2}},
        Cells{{2, 2, 2}},
        Cells{{2, 1, 2}},
        Cells{{2, 0, 2}, {1, 3, 2}},
        Cells{{1, 2, 2}},
        Cells{{1, 1, 2}},

        Cells{{1, 0, 1}, {4, 3, 1}},
        Cells{{4, 2, 1}},
        Cells{{4, 1, 1}},
        Cells{{4, 0, 1}, {3, 3, 1}},
        Cells{{3, 2, 1}},
        Cells{{3, 1, 1}},
        Cells{{3, 0, 1}, {2, 3, 1}},
        Cells{{2, 2, 1}},
        Cells{{2, 1, 1}},
        Cells{{2, 0, 1}, {1, 3, 1}},
        Cells{{1, 2, 1}},
        Cells{{1, 1, 1}},

        Cells{{5, 0, 0}, {1, 0, 0}, {4, 3, 0}},
        Cells{{5, 1, 0}, {4, 2, 0}},
        Cells{{5, 2, 0}, {4, 1, 0}},
        Cells{{5, 3, 0}, {3, 3, 0}, {4, 0, 0}},
        Cells{{5, 0, 1}, {1, 1, 0}},
        Cells{{5, 1, 1}},
        Cells{{5, 2, 1}},
        Cells{{5, 3, 1}, {3, 2, 0}},
        Cells{{5, 0, 2}, {1, 2, 0}},
        Cells{{5, 1, 2}},
        Cells{{5, 2, 2}},
        Cells{{5, 3, 2}, {3, 1, 0}},
        Cells{{5, 0, 3}, {1, 3, 0}, {2, 0, 0}},
        Cells{{5, 1, 3}, {2, 1, 0}},
        Cells{{5, 2, 3}, {2, 2, 0}},
        Cells{{5, 3, 3}, {2, 3, 0}, {3, 0, 0}},
    };
    return table;
}

std::size_t Index(int value) {
    return static_cast<std::size_t>(value);
}

}  // namespace

CellGrid::CellGrid(std::shared_ptr<const FinishCondition> masks)
    : finishCondition(masks ? std::move(masks) : std::make_shared<const FinishCondition>()) {
    LinkedBlock();
    LinkedCell();
}

void CellGrid::SetRedrawHook(RedrawHook hook) {
    redraw = std::move(hook);
}

void CellGrid::LinkedBlock() {
    linkBlock = BlockTable();
}

void CellGrid::LinkedCell() {
    // Block 12, for example, is written into (0, 0, 0), (1, 3, 3) and (2, 0, 3), which lets
    // BlockOf answer without a search.
    for (std::size_t block = 0; block < linkBlock.size(); ++block)
        for (const Cell& cell : linkBlock[block])
            cellArray[Index(cell[0])][Index(cell[1])][Index(cell[2])][0] = static_cast<int>(block);
}

void CellGrid::Initialize() {
    cellArray = {};
    faceMasks = {};
    // The reset above also wiped the block numbers; without this each cell would claim block 0.
    LinkedCell();
    for (int face = 0; face < kFaceCount; ++face)
        for (int x = 0; x < kFaceSize; ++x)
            for (int y = 0; y < kFaceSize; ++y) Fill(face, x, y, 0);
}

int CellGrid::Fill(int side, int x, int y, int colorIndex) {
    if (!IsCell(side, x, y)) return 0;
    SetCellColor(side, x, y, colorIndex);
    // Called after the store and once per block, so the hook sees the new colours.
    if (redraw) redraw(BlockOf(side, x, y), colorIndex);
    return 0;
}

void CellGrid::SetCellColor(int side, int x, int y, int colorIndex) {
    if (!IsCell(side, x, y)) return;
    for (const Cell& cell : linkBlock[Index(BlockOf(side, x, y))]) {
        cellArray[Index(cell[0])][Index(cell[1])][Index(cell[2])][1] = colorIndex;
        // Row by row from the top bit: (0, 0) is bit 15, (1, 2) is 15 - 9 = 6 and (3, 3) is bit 0.
        const std::uint32_t bit = 1u << (15 - (kFaceSize * cell[2] + cell[1]));
        std::uint32_t& mask = faceMasks[Index(cell[0])];
        mask = colorIndex > 0 ? (mask | bit) : (mask & ~bit);
    }
}

int CellGrid::BlockOf(int side, int x, int y) const {
    if (!IsCell(side, x, y)) return -1;
    return cellArray[Index(side)][Index(x)][Index(y)][0];
}

int CellGrid::ColorAt(int side, int x, int y) const {
    // Off the board reads as free; BlockOf's -1 is what tells the two apart.
    if (!IsCell(side, x, y)) return 0;
    return cellArray[Index(side)][Index(x)][Index(y)][1];
}

bool CellGrid::CheckSide(int side) const {
    // A face number out of range has mask 0 and so never counts as full.
    return FaceMask(side) == 0xFFFFu;
}

std::uint32_t CellGrid::FaceMask(int side) const {
    return IsCell(side, 0, 0) ? faceMasks[Index(side)] : 0;
}

bool CellGrid::CanPlaceFigure(int figureIndex) const {
    // Each face is tried on its own, so a figure cannot span an edge; the first fit ends the
    // search.
    for (std::uint32_t mask : faceMasks)
        if (finishCondition->CanPlaceFigure(mask, figureIndex)) return true;
    return false;
}

bool CellGrid::IsCell(int side, int x, int y) {
    return side >= 0 && side < kFaceCount && x >= 0 && x < kFaceSize && y >= 0 && y < kFaceSize;
}

}  // namespace board
