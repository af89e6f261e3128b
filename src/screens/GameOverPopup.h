#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace screens {

// The game-over popup; its panel is shown when a game ends. Its buttons and the continue come with the
// screen flow.
class GameOverPopup : public engine::Component {
public:
    // The popup's panel (a scene reference).
    engine::GameObject* panel = nullptr;
};

}  // namespace screens
