/*
 * Copies the controller's landing preview into sixteen flags each frame, then switches every
 * assigned mark on or off to match.
 */
#include "play/LandingMarks.h"

#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "play/GameController.h"

#include <cstddef>

namespace play {

void LandingMarks::Update() {
    std::array<bool, 16> lit{};
    const auto& preview = controller ? controller->LandingPreview() : std::nullopt;
    glm::vec4 colour = kRefused;
    if (preview && preview->accepted && theme) {
        colour = theme->ColorOf(preview->colorIndex);
        colour.w = kAcceptedAlpha;
    }
    // View cell (2, 1) lights mark 9, so both coordinates must lie in 0 to 3 to stay inside the
    // array.
    if (preview)
        for (auto view : preview->viewCells) lit[std::size_t(4 * view.x + view.y)] = true;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i]) continue;
        marks[i]->GetGameObject().SetActive(lit[i]);
        if (lit[i]) marks[i]->SetColor(colour);
    }
}

}  // namespace play
