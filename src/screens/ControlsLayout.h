#pragma once

#include "engine/Component.h"
#include "engine/ScreenSizeWatch.h"

namespace ads {
class ResetAdsButton;
}
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace screens {

// Fits the game screen's controls to the screen's shape at their first frame and after every change of its
// size, as a fresh start at that size would: the turn buttons stay small enough that their tutorial pulse
// keeps off the cube and that they keep off the window's edges, and the power-up buttons stand clear of the
// small view of the cube's back, which moves left on tall screens.
class ControlsLayout : public engine::Component {
public:
    // The turn buttons' largest side, their tutorial pulse, and the gaps they keep pulsing to the cube and
    // at rest to the window's edge, in canvas units.
    static constexpr float kTurnSide = 120.0f;
    static constexpr float kTurnPulse = 1.2f;
    static constexpr float kTurnPulseGap = 7.0f;
    static constexpr float kTurnEdgeGap = 16.0f;
    // The hammer button's x where the screen leaves room for it, and the gap the refresh button beside it
    // keeps to the back view.
    static constexpr float kHammerX = -70.0f;
    static constexpr float kBackViewGap = 30.0f;
    // Half the small cube's width in the back view: the view is a quarter of the canvas's 1920 units tall at
    // every aspect, and the cube's back face fills 0.48 of that.
    static constexpr float kBackViewHalfWidth = 116.0f;
    // The power-up buttons' diameter.
    static constexpr float kPowerUpSide = 100.0f;

    // The turn buttons' side for the screen as it is now.
    static float TurnSide();
    // The hammer button's x for the screen as it is now.
    static float HammerX();

    // Scene references: the two turn buttons (each with its icon as first child), the hammer button's
    // rectangle and the refresh button, which places itself after the hammer.
    engine::GameObject* leftTurn = nullptr;
    engine::GameObject* rightTurn = nullptr;
    engine::RectTransform* hammer = nullptr;
    ads::ResetAdsButton* refresh = nullptr;

    // Fits the controls to the screen the game screen first shows on.
    void Start() override;
    // Fits them again once the screen's size has changed.
    void Update() override;

private:
    void Apply();

    engine::ScreenSizeWatch size;
};

}  // namespace screens
