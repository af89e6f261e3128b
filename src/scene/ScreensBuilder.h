#pragma once

#include <string>

namespace engine {
class EventSystem;
class GameObject;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine
namespace platform {
class RemoteConfig;
}
namespace play {
class GameController;
}
namespace screens {
class SceneManager;
}

namespace scene {

class ReviewDialog;
class UiKit;

// Builds the two screens around the play screen: the home screen, the game screen's own controls (pause,
// the power-up places), the popups (game over, pause, quit, update, the review prompt), the second camera
// that shows the cube's back, and the screen flow that runs them all.
class ScreensBuilder {
public:
    // The pixel size the screens' icons are drawn at, sharp on their largest buttons.
    static constexpr int kIconPixels = 128;

    // The roots of the two screens under the canvas.
    struct Panels {
        engine::RectTransform* homePanel = nullptr;
        // The game screen's root, hidden on the home screen, and the panel in it that holds the play screen.
        engine::GameObject* gameUI = nullptr;
        engine::RectTransform* gamePanel = nullptr;
    };

    // What the screens need from the rest of the scene.
    struct Parts {
        engine::Transform* canvas = nullptr;
        engine::GameObject* mainCamera = nullptr;
        play::GameController* controller = nullptr;
        platform::RemoteConfig* remoteConfig = nullptr;
        std::string deviceModel;
        // What a tap would reach, so that the keys press only what a pointer could.
        const engine::EventSystem* events = nullptr;
    };

    // Creates the roots: the home panel shown, the game screen hidden with its panel zoomed away.
    static Panels BuildPanels(engine::Scene& scene, engine::Transform& canvas);

    // Builds the screens' contents, the popups, the second camera and the keys, and wires the screen flow,
    // which it returns.
    static screens::SceneManager& Build(engine::Scene& scene, const Panels& panels, const Parts& parts,
                                        const UiKit& kit);
};

}  // namespace scene
