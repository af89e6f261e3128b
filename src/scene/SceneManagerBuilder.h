#pragma once

#include "scene/GameOverPopupBuilder.h"
#include "scene/PausePopupBuilder.h"
#include "scene/ScreenNeeds.h"
#include "scene/ScreenPanels.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine
namespace screens {
class SceneManager;
}

namespace scene {

// Builds the screen flow, which switches between the home screen, the game and the popups, and hooks the
// game's pause, resume and retry buttons to it.
class SceneManagerBuilder {
public:
    // The screens the flow runs, as their builders return them.
    struct Screens {
        engine::Button& playButton;
        engine::Button& pauseButton;
        const GameOverPopupBuilder::Popup& gameOver;
        const PausePopupBuilder::Popup& pause;
        engine::GameObject& quitPopup;
        engine::GameObject& updatePopup;
    };

    // Builds the flow's object inactive, because the flow reads the remote configuration as soon as it wakes:
    // the caller switches it on once every reference is set.
    static screens::SceneManager& Build(engine::Scene& scene, const ScreenPanels& panels, const ScreenNeeds& needs,
                                        const Screens& built);
};

}  // namespace scene
