#pragma once

#include "engine/Component.h"

namespace state {

// Makes the game state's saves durable when the game goes to the background and when it ends, since
// either may be the last thing the game gets to do.
class SaveKeeper : public engine::Component {
public:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

}  // namespace state
