/*
 * Turns the controller's landing preview into sixteen lit flags and drives two layers from them:
 * the marks, coloured by the verdict, and the covers above them. Start only subscribes to
 * refusals, which fill the flash cells and their timer. Update then repaints the marks each frame
 * and hands the flags to ShowCovers, which counts the timer down.
 */
#include "play/LandingMarks.h"

#include "board/Placement.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "play/GameController.h"

#include <algorithm>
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
    if (preview)
        for (auto view : preview->viewCells) lit[std::size_t(4 * view.x + view.y)] = true;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i]) continue;
        marks[i]->GetGameObject().SetActive(lit[i]);
        if (lit[i]) marks[i]->SetColor(colour);
    }
    ShowCovers(lit, preview && !preview->accepted);
}

void LandingMarks::Start() {
    if (!controller) return;
    Listen(controller->refused, [this](const std::vector<glm::ivec2>& cells) {
        flashCells = {};
        // A cell off the face would land on another cell's entry or past the array: (0, 5) gives
        // 5, which belongs to (1, 1).
        for (const glm::ivec2 cell : cells)
            if (board::Placement::OnFace(cell)) flashCells[std::size_t(4 * cell.x + cell.y)] = true;
        flashLeft = kRefusalFlash;
    });
}

// A refused preview wins over the keys' frame, and that frame over the flash, whose timer runs on
// underneath either.
void LandingMarks::ShowCovers(const std::array<bool, 16>& lit, bool refusedPreview) {
    if (coverArea && controller && controller->fieldTransform) coverArea->SetSize(controller->fieldTransform->Size());
    flashLeft = std::max(0.0f, flashLeft - engine::Time::DeltaTime());
    const bool flashing = flashLeft > 0.0f;
    const bool held = !refusedPreview && heldByKeys && heldByKeys();
    glm::vec4 colour = held ? kHeldFrame : kRefusedCover;
    // The flash fades in step with its timer: with 0.3 s of 0.6 left, the alpha 0.72 becomes 0.36.
    if (flashing && !refusedPreview && !held) colour.w *= flashLeft / kRefusalFlash;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        if (!covers[i]) continue;
        const bool shown = (refusedPreview || held) ? lit[i] : flashing && flashCells[i];
        covers[i]->GetGameObject().SetActive(shown);
        if (!shown) continue;
        covers[i]->SetSprite(held ? heldFrame : nullptr);
        covers[i]->SetColor(colour);
    }
}

}  // namespace play
