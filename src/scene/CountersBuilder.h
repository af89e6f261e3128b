#pragma once

namespace board {
struct ThemePreset;
}
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scene {

// Builds the counters along the top of the play screen, each a number under its caption: the best score on
// the left, the cleared faces in the middle, and the score on the right, where the points of each placement fly.
class CountersBuilder {
public:
    // Builds them under the play screen's root `ui`, in the text colour of `theme`.
    static void Build(engine::Scene& scene, engine::Transform& ui, const board::ThemePreset& theme);
};

}  // namespace scene
