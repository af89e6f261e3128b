#pragma once

#include <string>

namespace board {
struct ThemePreset;
}
namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace screens {
class ScoreText;
}

namespace scene {

// Builds a floating text of the play screen, which pops up the points just earned: a placement's, or a
// cleared face's bonus.
class FloatingTextBuilder {
public:
    // Builds the text `name` at rest under the play screen's root `ui`, bold in the text colour of `theme`.
    static screens::ScoreText& Build(engine::Scene& scene, engine::Transform& ui, const board::ThemePreset& theme,
                                     const std::string& name);
};

}  // namespace scene
