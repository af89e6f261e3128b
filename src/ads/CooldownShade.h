#pragma once

#include "engine/Component.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ads {

// The cooling-down look of a power-up button: a shade over it with the seconds left, up only while the
// cooldown runs.
class CooldownShade : public engine::Component {
public:
    // Scene references: the shade and the label on it.
    engine::GameObject* shade = nullptr;
    engine::Text* label = nullptr;
    // The seconds of cooldown left.
    std::function<int()> secondsLeft;

    void Update() override;
};

}  // namespace ads
