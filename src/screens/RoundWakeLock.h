#pragma once

#include "engine/Component.h"

namespace screens {
class SceneManager;
}

namespace screens {

// Keeps the display awake while a round is being played, and only then: not on the home screen, under the
// pause or game-over popup, nor after the game has ended, where a player may well have walked away.
class RoundWakeLock : public engine::Component {
public:
    // The screens whose state tells whether a round is being played.
    const screens::SceneManager* flow = nullptr;

    // Whether a round is being played now.
    bool Playing() const;

    // Tells the screen whether to stay awake.
    void Update() override;
    // Lets the screensaver run again once the scene goes.
    void OnDestroy() override;
};

}  // namespace screens
