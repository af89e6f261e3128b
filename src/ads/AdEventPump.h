#pragma once

#include "engine/Component.h"

namespace platform {
class AdNetwork;
}

namespace ads {

// Hands the advert network's events to their handlers once a frame. It is the scene's first component, so
// the handlers run at the start of the update step, before any other component looks at the game.
class AdEventPump : public engine::Component {
public:
    // The network whose events are delivered (nullptr: none).
    platform::AdNetwork* network = nullptr;

    // Delivers every event posted since the last frame.
    void Update() override;
};

}  // namespace ads
