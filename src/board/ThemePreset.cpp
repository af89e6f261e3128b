/*
 * Clamps the index into the table; an empty table, which has no nearest entry, gives white.
 */
#include "board/ThemePreset.h"

#include <algorithm>

namespace board {

glm::vec4 ThemePreset::ColorOf(int colorIndex) const {
    if (spriteColors.empty()) return glm::vec4(1.0f);
    return spriteColors[std::size_t(std::clamp(colorIndex, 0, int(spriteColors.size()) - 1))];
}

}  // namespace board
