#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine
namespace services {
class PlayServiceController;
}

namespace scene {

class UiKit;

// Builds the home screen: the title over the turning cube, the best score, the play button and a row of tools
// (the leaderboard, the achievements and the three settings toggles). Everything stands well away from the
// centre, so that the panel's zoom carries it off screen.
class HomeScreenBuilder {
public:
    // Where the play button stands alone, and beside the new-game button while a round is offered.
    static constexpr glm::vec2 kPlayAlone{0.0f, -540.0f};
    static constexpr glm::vec2 kPlayBeside{-160.0f, -540.0f};

    // Fills `home`, with the tools opening the screens of `services` and the hidden new-game button
    // "newGameButton" beside the play button, and returns the play button.
    static engine::Button& Build(engine::Scene& scene, const UiKit& kit, engine::Transform& home,
                                 services::PlayServiceController& services);
};

}  // namespace scene
