#pragma once

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace scene {

class UiKit;

// Builds the game screen's own controls: pause at the top left under the counters, where it stays clear of
// them on every screen shape, and the hammer and refresh buttons.
class GameControlsBuilder {
public:
    // Adds them to the game panel `game` and returns the pause button.
    static engine::Button& Build(engine::Scene& scene, const UiKit& kit, engine::Transform& game);
};

}  // namespace scene
