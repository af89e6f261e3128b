#pragma once

#include "scene/ScreenNeeds.h"
#include "scene/ScreenPanels.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace screens {
class SceneManager;
}

namespace standins {
class ReviewDialog;
}

namespace scene {

class UiKit;

// Builds the two screens around the play screen: the home screen, the game screen's own controls (pause,
// the power-up places), the popups (game over, pause, quit, update, the review prompt), the second camera
// that shows the cube's back, and the screen flow that runs them all.
class ScreensBuilder {
public:
    // Creates the roots: the home panel shown, the game screen hidden with its panel zoomed away.
    static ScreenPanels BuildPanels(engine::Scene& scene, engine::Transform& canvas);

    // Builds the screens' contents, the popups, the second camera and the keys, and wires the screen flow,
    // which it returns.
    static screens::SceneManager& Build(engine::Scene& scene, const ScreenPanels& panels, const ScreenNeeds& needs,
                                        const UiKit& kit);
};

}  // namespace scene
