#pragma once

namespace ads {
class AdsController;
}
namespace engine {
class Button;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace play {
class GameController;
}

namespace scene {

class UiKit;

// Builds the game-over popup (the score and the best, continue through an advert, retry and home) and the
// advert controller that serves its continue button.
class GameOverPopupBuilder {
public:
    // What the screen flow and the keys reach of it.
    struct Popup {
        engine::GameObject& panel;
        engine::Button& retryButton;
        engine::Button& homeButton;
        ads::AdsController& ads;
    };

    // Builds it hidden over `canvas` and tells `controller` its panel and its continue button.
    static Popup Build(engine::Scene& scene, const UiKit& kit, engine::Transform& canvas,
                       play::GameController& controller);
};

}  // namespace scene
