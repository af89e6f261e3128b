#pragma once

namespace platform {

// What shows a desktop game service's own screens inside the game's window; the scene provides it.
class GameServicePresenter {
public:
    enum class Screen { Leaderboard, Achievements };

    virtual ~GameServicePresenter() = default;

    // Shows `screen` over the game.
    virtual void Present(Screen screen) = 0;

    // True while one of the screens is shown (or was closed by this frame's back key).
    virtual bool Showing() const = 0;
};

}  // namespace platform
