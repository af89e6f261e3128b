#pragma once

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
namespace screens {
class OtherButton;
}

namespace scene {

class UiKit;

// Builds a popup that asks one thing: a title, a line of text and two buttons, `yes` on the left in the
// accent colour and `no` beside it, each an OtherButton serving the popup.
class QuestionPopupBuilder {
public:
    // What the popup says: the name of its object (its parts' names start with it), its title, its line and
    // the words of its two buttons.
    struct Words {
        const char* name;
        const char* title;
        const char* line;
        const char* yes;
        const char* no;
    };

    // An action of the OtherButton on one of the two buttons.
    using Action = void (screens::OtherButton::*)();

    // What the screen flow and the keys reach of it.
    struct Question {
        engine::GameObject& popup;
        engine::Button& yesButton;
    };

    // Builds it hidden over `canvas`, its buttons bound to `yes` and `no`.
    static Question Build(const UiKit& kit, engine::Transform& canvas, const Words& words, Action yes, Action no);
};

}  // namespace scene
