#pragma once

namespace engine {
class Scene;
}

namespace standins {
class AdvertOverlay;
}

namespace scene {

class UiKit;

// Builds the local advert network's overlay and banner strip on a canvas of their own, drawn above and hit
// before the game's canvas: the card advertises a made-up game, "Orbit Orchard", drawn in code.
class AdvertOverlayBuilder {
public:
    AdvertOverlayBuilder() = delete;

    // The canvas's order: above the game's canvas (order 0) and everything on it.
    static constexpr int kSortingOrder = 100;
    // The card's size in interface units: narrow enough for a 9:19.5 screen (886 units wide).
    static constexpr float kCardWidth = 800.0f;
    static constexpr float kCardHeight = 1300.0f;

    // Builds "advertCanvas" with the hidden "advertOverlay" (holding "advertCloseButton",
    // "advertInstallButton" and "advertCountdown") and the hidden "bannerView"; returns the component that
    // runs them.
    static standins::AdvertOverlay& Build(engine::Scene& scene, const UiKit& kit);
};

}  // namespace scene
