#pragma once

#include "engine/Component.h"

#include <functional>

namespace rotation {

class Cube;
class Rotation;

// The keyboard's way to play the cube: the arrow keys swipe it and Q and E press the left and right
// rotation buttons, through the same gates as the pointer (a controller's d-pad and shoulders press the same keys).
class KeyboardControl : public engine::Component {
public:
    Cube* cube = nullptr;
    Rotation* leftButton = nullptr;
    Rotation* rightButton = nullptr;
    // True while something covers the cube (a popup); the keys then do nothing, as a touch would reach
    // the popup and not the cube.
    std::function<bool()> covered;
    // True while the player holds a figure by the keys; the arrows then move the figure, not the cube.
    std::function<bool()> holding;

    void Update() override;
};

}  // namespace rotation
