#pragma once

#include "scene/GameOverPopupBuilder.h"
#include "scene/PausePopupBuilder.h"
#include "scene/QuestionPopupBuilder.h"

namespace engine {
class Button;
class EventSystem;
class Scene;
}  // namespace engine
namespace screens {
class SceneManager;
}

namespace scene {

class ReviewDialog;

// Builds the keys' part in the screens: Enter presses the main button of what is shown, and the cube's keys
// rest while a popup covers the game.
class KeysBuilder {
public:
    // What the keys look at: Enter tries them from the topmost popup down to the home screen.
    struct Targets {
        const ReviewDialog& review;
        const QuestionPopupBuilder::Question& quit;
        const QuestionPopupBuilder::Question& update;
        const GameOverPopupBuilder::Popup& gameOver;
        const PausePopupBuilder::Popup& pause;
        const screens::SceneManager& flow;
        engine::Button& playButton;
    };

    // Builds the Enter key's object "enterKey", pressing only what `events` lets a tap reach, and covers the
    // keys of the play screen's "keyboard" when the scene has one.
    static void Build(engine::Scene& scene, const engine::EventSystem* events, const Targets& targets);
};

}  // namespace scene
