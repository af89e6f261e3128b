#pragma once

#include "engine/Component.h"

#include <string>

namespace engine {
class Animator;
}

namespace rotation {

// On every visible block: clears the block's turn-animation flag when that animation ends.
class CubeControll : public engine::Component {
public:
    // The block's own animator, found when the component is created.
    engine::Animator* anim = nullptr;

    void Awake() override;
    // Sets the flag "X", "Y" or "Z" of the animator to false; any other text does nothing.
    void StopAxis(const std::string& Axis);
};

}  // namespace rotation
