#pragma once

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
    // Fills `home`, with the tools opening the screens of `services`, and returns the play button.
    static engine::Button& Build(engine::Scene& scene, const UiKit& kit, engine::Transform& home,
                                 services::PlayServiceController& services);
};

}  // namespace scene
