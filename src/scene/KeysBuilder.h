#pragma once

#include "scene/GameOverPopupBuilder.h"
#include "scene/PausePopupBuilder.h"
#include "scene/QuestionPopupBuilder.h"

namespace engine {
class Button;
class EventSystem;
class Scene;
}  // namespace engine
namespace play {
class FigurePicker;
class GameController;
}  // namespace play
namespace screens {
class FocusRing;
class SceneManager;
}  // namespace screens

namespace standins {
class ReviewDialog;
}

namespace scene {

// Builds the keys' part in the screens: Enter presses the main button of what is shown, Tab moves a focus
// ring over the buttons, 1, 2 and 3 pick a figure to move by the arrows, a controller's Start pauses, and
// the cube's keys rest while a popup covers the game or a figure is held.
class KeysBuilder {
public:
    // What the keys look at: Enter tries them from the topmost popup down to the home screen.
    struct Targets {
        const standins::ReviewDialog& review;
        const QuestionPopupBuilder::Question& quit;
        const QuestionPopupBuilder::Question& update;
        const GameOverPopupBuilder::Popup& gameOver;
        const PausePopupBuilder::Popup& pause;
        const screens::SceneManager& flow;
        engine::Button& playButton;
        engine::Button& pauseButton;
        play::GameController& controller;
    };

    // What the keys built here hold.
    struct Keys {
        play::FigurePicker& picker;
        screens::FocusRing& focus;
    };

    // Builds the Enter key's object "enterKey" and the controller's Start button "startKey", pressing only what
    // `events` lets a tap reach, the focus ring "focusRing" in a canvas of its own over everything, and the
    // figure picker "figurePicker"; covers the keys of the play screen's "keyboard" when the scene has one.
    static Keys Build(engine::Scene& scene, const engine::EventSystem* events, const Targets& targets);
};

}  // namespace scene
