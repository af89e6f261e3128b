#pragma once

namespace board {
struct ThemePreset;
}
namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace platform {
class LocalGameService;
}

namespace standins {
class ServiceBoard;
}

namespace scene {

// Builds the desktop game service's leaderboard and achievement screens, hidden, over everything else on
// the canvas, and makes them the service's presenter.
class ServiceScreens {
public:
    ServiceScreens() = delete;

    // The card's size in interface units: narrow enough for a 9:16 screen, short enough for the reference
    // height.
    static constexpr float kCardWidth = 840.0f;
    // Tall enough to cover the play button and short enough to end above the home screen's row of round
    // buttons, rather than across either.
    static constexpr float kCardHeight = 1400.0f;
    static constexpr float kCardLift = 66.0f;

    // Builds both screens under `canvas` ("leaderboardScreen", "achievementsScreen", each with its close
    // button "...Close"), sets them as the presenter of `service` and returns the component that runs them.
    static standins::ServiceBoard& Build(engine::Scene& scene, engine::Transform& canvas,
                                         platform::LocalGameService& service, const board::ThemePreset& theme);
};

}  // namespace scene
