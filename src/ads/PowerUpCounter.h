#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ads {

class PowerUp;

// What is left of a power-up in this game, as "2/2", "1/2" or "0/2" on the label of its own object, written
// again each time the power-up's holding changes.
class PowerUpCounter : public engine::Component {
public:
    // The power-up counted, set by the scene builder before the first frame.
    PowerUp* powerUp = nullptr;
    // The text on this object, taken when it wakes.
    engine::Text* label = nullptr;

    void Awake() override;
    // Shows the count and listens for its changes.
    void Start() override;
    // Writes what is left on the label.
    void Show();
};

}  // namespace ads
