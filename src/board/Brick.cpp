#include "board/Brick.h"

#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

#include <algorithm>

namespace board {

void Brick::SetColorIndex(int value) {
    colorIndex = value;
    if (!theme) return;
    // An index outside the colour table takes the nearest entry instead of reading past its end.
    glm::vec4 shown = theme->ColorOf(value);
    shown = glm::vec4(std::min(shown.x + 0.15f, 1.0f), std::min(shown.y + 0.15f, 1.0f),
                      std::min(shown.z + 0.15f, 1.0f), shown.w);
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(shown);
    int spriteCount = int(theme->sprites.size());
    color = theme->ColorOf(std::clamp(value, 0, std::max(spriteCount - 1, 0)));
}

}  // namespace board
