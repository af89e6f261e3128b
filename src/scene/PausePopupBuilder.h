#pragma once

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace scene {

class UiKit;

// Builds the pause popup of a game: resume it, or leave for the home screen.
class PausePopupBuilder {
public:
    // What the screen flow and the keys reach of it.
    struct Popup {
        engine::GameObject& popup;
        engine::Button& resumeButton;
        engine::Button& homeButton;
    };

    // Builds it hidden over `canvas`.
    static Popup Build(const UiKit& kit, engine::Transform& canvas);
};

}  // namespace scene
