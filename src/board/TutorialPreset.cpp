/*
 * Answers from fixed patterns and keeps no state. The front pattern names the cells to leave free,
 * while the right pattern names the cells to fill, so the two lists have opposite meanings for
 * whoever applies them.
 */
#include "board/TutorialPreset.h"

#include <cassert>

namespace board {
namespace {

// Every cell of the 4 x 4 face whose coordinates pass `keep`, in the fill order (x outer, y inner).
template <typename Keep>
std::vector<glm::ivec2> Where(Keep keep) {
    std::vector<glm::ivec2> cells;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (keep(x, y)) cells.emplace_back(x, y);
    return cells;
}

}  // namespace

TutorialPreset::Front TutorialPreset::FrontOf(int stage) {
    // With asserts compiled out, a stage outside the range gets the pattern of stage 5 through the
    // default case.
    assert(stage >= 0 && stage <= 5);
    switch (stage) {
        case 0:
            return {true, std::nullopt};
        case 1:
            return {false, Cells{{{1, 2}, {2, 2}}, 2}};
        case 2:
            return {false, Cells{{{3, 1}, {3, 2}, {3, 3}}, 1}};
        case 3:
            return {false, Cells{{{3, 0}, {3, 1}, {3, 2}, {3, 3}}, 3}};
        case 4:
            return {true, Cells{{{1, 0}, {1, 1}, {2, 1}}, 6}};
        default:
            return {true, Cells{{{0, 2}, {1, 2}, {1, 1}, {2, 1}}, 4}};
    }
}

std::optional<TutorialPreset::Cells> TutorialPreset::RightOf(int stage, int front) {
    // A front face not listed for its stage falls through to the empty result at the end.
    if (stage == 2) {
        if (front == 1) return Cells{{{1, 2}, {2, 1}, {2, 2}}, 5};
        if (front == 5) return Cells{{{1, 1}, {1, 2}, {2, 2}}, 4};
        if (front == 2) return Cells{{{1, 2}, {2, 1}, {2, 2}}, 3};
    } else if (stage == 3) {
        // Twelve cells: the row y = 3 stays free. The pattern for front face 3 leaves the column x
        // = 0 free instead.
        if (front == 0) return Cells{Where([](int, int y) { return y <= 2; }), 4};
        if (front == 3) return Cells{Where([](int x, int) { return x >= 1; }), 5};
        if (front == 4) return Cells{Where([](int, int y) { return y <= 2; }), 6};
    }
    return std::nullopt;
}

}  // namespace board
