#pragma once

#include "ads/FakeAdNetwork.h"
#include "engine/Component.h"

namespace ads_testing {

// Hands the fake network's events to their handlers once a frame, in the update step as the scene's own pump
// does for the real network.
class FakeAdPump : public engine::Component {
public:
    FakeAdNetwork* network = nullptr;

    void Update() override {
        if (network) network->DeliverEvents();
    }
};

}  // namespace ads_testing
