#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <array>
#include <memory>

namespace board {
struct ThemePreset;
}
namespace engine {
class Image;
}

namespace play {

class GameController;

// Lights the cells of the front face where the held figure would land: in the figure's colour when the drop
// would be accepted, in red when it would be refused. It only shows what the play loop worked out this frame.
class LandingMarks : public engine::Component {
public:
    // The colour of cells a refused drop would cover.
    static constexpr glm::vec4 kRefused{0.95f, 0.18f, 0.22f, 0.55f};
    // How strongly an accepted cell takes the figure's colour.
    static constexpr float kAcceptedAlpha = 0.6f;

    // Scene references: the play loop, the theme and one mark per view cell (entry 4x + y), children of the drop
    // area covering their cells.
    GameController* controller = nullptr;
    std::shared_ptr<const board::ThemePreset> theme;
    std::array<engine::Image*, 16> marks{};

    // The play loop works the landing out in its own frame step, which comes before this one.
    void Update() override;
};

}  // namespace play
