#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <memory>

namespace board {
struct ThemePreset;
}
namespace engine {
class Image;
class RectTransform;
class Texture;
}  // namespace engine

namespace play {

class GameController;

// Lights the cells of the front face where the held figure would land: in the figure's colour when the drop
// would be accepted, in red when it would be refused. Covers drawn over the held figure make a refusal plain
// (the figure itself hides the marks under it), flash red for a moment on the cells of a refused drop, and frame
// the cells of a figure held by the keys, which would otherwise look already placed. It only shows what the
// play loop worked out this frame.
class LandingMarks : public engine::Component {
public:
    // The colour of cells a refused drop would cover.
    static constexpr glm::vec4 kRefused{0.95f, 0.18f, 0.22f, 0.55f};
    // How strongly an accepted cell takes the figure's colour.
    static constexpr float kAcceptedAlpha = 0.6f;
    // The red laid over a held figure that would be refused.
    static constexpr glm::vec4 kRefusedCover{1.0f, 0.12f, 0.16f, 0.72f};
    // The frame around the cells of a figure held by the keys.
    static constexpr glm::vec4 kHeldFrame{1.0f, 1.0f, 1.0f, 0.95f};
    // Seconds the cells of a refused drop stay red after the release, fading out.
    static constexpr float kRefusalFlash = 0.6f;

    // Scene references: the play loop, the theme, one mark per view cell (entry 4x + y), children of the drop
    // area covering their cells and drawn under the slots, and one cover per cell drawn over them.
    GameController* controller = nullptr;
    std::shared_ptr<const board::ThemePreset> theme;
    std::array<engine::Image*, 16> marks{};
    std::array<engine::Image*, 16> covers{};
    // The covers' parent, kept as large as the drop area.
    engine::RectTransform* coverArea = nullptr;
    // The frame the covers take around a figure held by the keys (a scene asset).
    std::shared_ptr<const engine::Texture> heldFrame;
    // True while the keys hold a figure (scene setting; none: never).
    std::function<bool()> heldByKeys;

    // Listens for refused drops.
    void Start() override;
    // The play loop works the landing out in its own frame step, which comes before this one.
    void Update() override;

private:
    // The covers: a red flash after a refused drop, else what the held figure's landing asks for.
    void ShowCovers(const std::array<bool, 16>& lit, bool refusedPreview);

    std::array<bool, 16> flashCells{};
    float flashLeft = 0.0f;
};

}  // namespace play
