#pragma once

#include "board/FinishCondition.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace board {

// The cells of the cube's six 4 x 4 faces and the 56 outer blocks they lie on. The fill state belongs to the
// block: every change reaches all cells of a block at once, so two cells of one block never disagree.
class CellGrid {
public:
    static constexpr int kFaceCount = 6;
    static constexpr int kFaceSize = 4;
    static constexpr int kBlockCount = 56;

    // [face][x][y][k]: k = 0 the block index of the cell (fixed once linked), k = 1 its colour index (0 free,
    // above 0 filled).
    using CellTable = std::array<std::array<std::array<std::array<int, 2>, kFaceSize>, kFaceSize>, kFaceCount>;
    // A cell as (face, x, y) in board coordinates.
    using Cell = std::array<int, 3>;
    // Entry k lists the cells of block k.
    using BlockList = std::array<std::vector<Cell>, kBlockCount>;
    // Told, after the cells of a block changed, which block to draw again and with which colour index.
    using RedrawHook = std::function<void(int block, int colorIndex)>;

    // A free board with its block table linked; uses the given placement masks, or makes its own when there are
    // none.
    explicit CellGrid(std::shared_ptr<const FinishCondition> masks = nullptr);

    // The whole cell table; it changes only through Initialize, Fill and SetCellColor.
    const CellTable& CellArray() const { return cellArray; }

    // The block table: list k holds the cells of block k, corner and edge blocks with the face-0 or face-5 cell
    // first.
    const BlockList& LinkBlock() const { return linkBlock; }

    // Sets who is told about blocks to draw again; an empty hook tells nobody.
    void SetRedrawHook(RedrawHook hook);

    // Writes the block table into LinkBlock; running it again changes nothing.
    void LinkedBlock();

    // Writes the block index of every cell from LinkBlock, its exact inverse.
    void LinkedCell();

    // Frees the whole board and has every block drawn free (one redraw per cell, face, x, y order).
    void Initialize();

    // Gives the cell and every other cell of its block the colour index and has the block drawn again; refuses a
    // cell off the board. Always returns 0.
    int Fill(int side, int x, int y, int colorIndex);

    // Gives the cell and every other cell of its block the colour index without a redraw, for face clearing that
    // draws its own dissolve; refuses a cell off the board.
    void SetCellColor(int side, int x, int y, int colorIndex);

    // The block the cell lies on, or -1 for a cell off the board.
    int BlockOf(int side, int x, int y) const;

    // The colour index of the cell, or 0 for a cell off the board.
    int ColorAt(int side, int x, int y) const;

    // True when all 16 cells of the face are filled; false for a face outside 0 to 5.
    bool CheckSide(int side) const;

    // The filled cells of the face, cell (x, y) as bit 15 - (4y + x); 0 for a face outside 0 to 5.
    std::uint32_t FaceMask(int side) const;

    // True when the figure fits somewhere on one of the six faces in one of its quarter turns; false for a figure
    // index outside 0 to 15. Only a face's own cells count: a neighbour's cell on the same block is free exactly
    // when the face's border cell is.
    bool CanPlaceFigure(int figureIndex) const;

private:
    static bool IsCell(int side, int x, int y);

    CellTable cellArray{};
    // The filled cells of each face as FaceMask gives them, kept in step with cellArray by every write so that the
    // placement test after each drop does not rebuild six masks from 96 cells.
    std::array<std::uint32_t, kFaceCount> faceMasks{};
    BlockList linkBlock;
    std::shared_ptr<const FinishCondition> finishCondition;
    RedrawHook redraw;
};

}  // namespace board
