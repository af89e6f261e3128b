#pragma once

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace tutorial {

// The hammer images that the tutorial's hammer step places over the board.
class TutorialHammer : public engine::Component {
public:
    // The images shown, in the order they were made.
    std::vector<engine::GameObject*> hammerList;
};

}  // namespace tutorial
