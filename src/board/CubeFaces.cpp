/*
 * Permutes four of the six entries per quarter turn and keeps the two on its axis, so opposite
 * turns undo each other.
 */
#include "board/CubeFaces.h"

namespace board {

CubeFaces::SideOrder CubeFaces::Apply(Turn turn, const SideOrder& s) {
    switch (turn) {
        case Turn::Right: return {s[0], s[4], s[1], s[2], s[3], s[5]};
        case Turn::Left: return {s[0], s[2], s[3], s[4], s[1], s[5]};
        case Turn::Down: return {s[4], s[1], s[0], s[3], s[5], s[2]};
        case Turn::Up: return {s[2], s[1], s[5], s[3], s[0], s[4]};
    }
    return s;
}

}  // namespace board
