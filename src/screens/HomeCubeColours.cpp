#include "screens/HomeCubeColours.h"

#include "board/Block.h"
#include "screens/SceneManager.h"

#include <cstddef>

namespace screens {

void HomeCubeColours::Update() {
    if (!block || !flow) return;
    // Only over an empty board: what a game left on it is the game's, not a dress.
    bool empty = true;
    for (int face = 0; face < 6 && empty; ++face)
        for (int x = 0; x < 4 && empty; ++x)
            for (int y = 0; y < 4 && empty; ++y) empty = block->Cells().ColorAt(face, x, y) == 0;
    const bool wanted = flow->isHome && empty;
    if (wanted == dressed) return;
    for (auto [index, colour] : kDress) {
        const auto& cell = block->Cells().LinkBlock()[std::size_t(index)].front();
        block->Redraw(index, wanted ? colour : block->Cells().ColorAt(cell[0], cell[1], cell[2]));
    }
    dressed = wanted;
}

}  // namespace screens
