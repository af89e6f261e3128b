#pragma once

#include "board/CubeFaces.h"

#include <initializer_list>

namespace testing_support {

// The cube's side order at rest: every face where it starts.
inline constexpr board::CubeFaces::SideOrder kRest{0, 1, 2, 3, 4, 5};

// The side order `sides` becomes after `turns`, applied in order.
inline board::CubeFaces::SideOrder Turned(board::CubeFaces::SideOrder sides,
                                          std::initializer_list<board::CubeFaces::Turn> turns) {
    for (const board::CubeFaces::Turn turn : turns) sides = board::CubeFaces::Apply(turn, sides);
    return sides;
}

}  // namespace testing_support
