/*
 * Keeps the sixteen brick grids in one static table; shapes that stand at two indices are named
 * first and copied into both slots.
 */
#include "board/Figures1010.h"

namespace board {

const std::array<Figures1010::Shape, Figures1010::kCount>& Figures1010::Figures() {
    static const Shape single{{1}};
    static const Shape pair{{1, 1}};
    static const Shape corner{{1, 1}, {1, 0}};
    static const Shape tee{{0, 1, 0}, {1, 1, 1}};
    static const Shape line{{1, 1, 1, 1}};
    static const Shape square{{1, 1}, {1, 1}};
    // The position in this list is the figure index, so reordering entries changes what an index
    // means.
    static const std::array<Shape, kCount> figures{
        single,
        pair,
        corner,
        tee,
        Shape{{1, 0, 0}, {1, 1, 1}},
        line,
        square,
        Shape{{1, 1, 0}, {0, 1, 1}},
        Shape{{0, 0, 1}, {1, 1, 1}},
        Shape{{0, 1, 1}, {1, 1, 0}},
        single,
        pair,
        corner,
        tee,
        line,
        square,
    };
    return figures;
}

}  // namespace board
