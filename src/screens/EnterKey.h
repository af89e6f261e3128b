#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class EventSystem;
}  // namespace engine

namespace screens {

// The Enter key presses the button a player reaches for first on what is shown: the main button of the
// open popup, or the play button on the home screen. It presses only what a tap could press: a button
// that is interactable, on the screen and not covered at its centre.
class EnterKey : public engine::Component {
public:
    // A button and when it is the one; the first choice whose condition holds is pressed.
    struct Choice {
        std::function<bool()> shown;
        engine::Button* button = nullptr;
    };
    std::vector<Choice> choices;
    // Tells what a tap would reach; without it no button is pressed.
    const engine::EventSystem* events = nullptr;
    // The key and the controller button that press; Key::Other and PadButton::Other stand for none.
    engine::Key key = engine::Key::Enter;
    engine::PadButton padButton = engine::PadButton::Other;
    // True while the key belongs to something else this frame (a held figure, a focused button).
    std::function<bool()> taken;

    // Presses the chosen button when the key or the button went down this frame.
    void Update() override;

    // True when a tap at the button's centre would click it now: it is interactable, on the screen and not
    // covered there.
    static bool Reachable(const engine::EventSystem& events, engine::Button& button);
};

}  // namespace screens
