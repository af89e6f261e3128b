#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace play {
class GameController;
}

namespace scene {

// Builds the three slots that offer the figures, side by side at their resting scale, each taking the presses
// over its whole square.
class FigureSlotsBuilder {
public:
    // Hangs the slots from `panel` and hands their figure controllers to `controller`.
    static void Build(engine::Scene& scene, engine::Transform& panel, play::GameController& controller);
};

}  // namespace scene
