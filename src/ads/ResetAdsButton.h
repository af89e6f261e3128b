#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace ads {

class AdsController;

// The refresh button: a press asks for the refresh advert, whose reward offers three new figures. It stands
// after a neighbouring element of the game screen, placed again whenever the screen changes size.
class ResetAdsButton : public engine::Component {
public:
    // Furthest right the button goes, in its parent's units.
    static constexpr float kMostX = 437.0f;
    // The gap from the neighbour's middle edge to the button's centre.
    static constexpr float kGap = 82.5f;

    // Scene reference.
    AdsController* adsController = nullptr;
    // Set by a press, cleared by the grant.
    bool isClick = false;
    // The button and rectangle of this object, taken before the first frame.
    engine::Button* myButton = nullptr;
    engine::RectTransform* rect = nullptr;
    // The element the button stands after (scene).
    engine::RectTransform* enterBlock = nullptr;
    // The screen size in pixels at the last placement.
    float originWidth = 0.0f;
    float originHeight = 0.0f;

    // Where the button's centre goes for a neighbour at local x `enterX` of width `enterWidth`.
    static float PlacedX(float enterX, float enterWidth);

    // Whether a refresh may be asked for: its rule allows one (`usable`), a game is going on and the tutorial
    // (stage `tutorial`) is finished.
    static bool Offered(bool usable, bool endGame, float tutorial);

    void Start() override;
    // Keeps the button's availability and its place on a resized screen.
    void Update() override;
    // Places the button after `enterBlock`.
    void ChangeScreen();
    // The button's press: the refresh advert.
    void OnClick();
};

}  // namespace ads
