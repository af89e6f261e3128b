#pragma once

#include "engine/Component.h"

namespace state {

// Writes the game state's saves of each frame together at its end, off the main thread, and has them in
// the file before the next frame begins; makes them durable when the game goes to the background and when
// it ends, since either may be the last thing the game gets to do.
class SaveKeeper : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    int frameEnd = 0;
};

}  // namespace state
