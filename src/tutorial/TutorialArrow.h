#pragma once

#include "engine/Component.h"

namespace tutorial {

// The tutorial's swipe arrow. Its animation comes with the tutorial pointers; until then it is not shown.
class TutorialArrow : public engine::Component {
public:
    // Shows the arrow for swipe direction `direction` (1 down, 2 left, 3 right).
    void MoveArrow(int direction);
    // Hides the arrow.
    void StopArrow();
};

}  // namespace tutorial
