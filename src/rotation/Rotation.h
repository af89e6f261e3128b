#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace audio {
class SoundManager;
}
namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace rotation {

class Cube;

// One of the two buttons beside the play area that turn the front face a quarter in its own plane:
// left counter-clockwise as the player sees it, right clockwise. A press runs three ordinary turns while
// CanTouch holds every other touch of the cube and both buttons off.
class Rotation : public engine::Component {
public:
    Cube* cube = nullptr;
    engine::Button* myButton = nullptr;
    // The rectangle of the play screen beside which the button stands (a scene setting).
    engine::RectTransform* field = nullptr;
    // Seconds of each of the three turns and of the pause after each.
    float term = 0.25f;
    audio::SoundManager* soundManager = nullptr;
    // False until the button is first pressed; until then it places itself beside `field` every frame, and
    // after it only when `field` changes size or height.
    bool settingCheck = false;

    // The name of the left button's object: that button stands left of `field`, every other one right.
    static constexpr const char* kLeftButtonName = "LeftRotationButton";
    // The name of the right button's object.
    static constexpr const char* kRightButtonName = "RightRotationButton";

    void Start() override;
    void Update() override;

    // Starts the left quarter turn when touches are allowed.
    void ClickLeftRotation();
    // Starts the right quarter turn when touches are allowed.
    void ClickRightRotation();
    // Timed routines carrying the turns out.
    engine::Routine LeftRotate();
    engine::Routine RightRotate();

private:
    engine::Routine Rotate(bool left);

    // The width and local y of `field` the button was last placed beside.
    glm::vec2 placedBeside{0.0f};
};

}  // namespace rotation
