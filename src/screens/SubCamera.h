#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace screens {

// Places the second camera's viewport, a quarter-height strip half the screen wide (less where that would
// reach past the screen's right edge), further left on screens taller than 9:16 and level with the top of the
// safe area, with its caption under the small cube; redone whenever the screen's pixel size changes.
class SubCamera : public engine::Component {
public:
    // The strip's width as a share of the screen, where the screen leaves room for it.
    static constexpr float kWidth = 0.5f;
    // The caption's centre above the strip's bottom, as a share of the strip's height.
    static constexpr float kCaptionHeight = 0.075f;
    // The canvas's reference height, which its units are measured against.
    static constexpr float kCanvasHeight = 1920.0f;

    // The caption's rectangle (a scene reference, optional); its parent must cover the screen.
    engine::RectTransform* caption = nullptr;

    // The strip's left edge and width as shares of the screen's width, for the screen as it is now.
    static glm::vec2 Strip();

    // Takes the camera of this object, which must be added before this component, and lays it out.
    void Start() override;
    // Lays the viewport out again after a change of the screen size.
    void Update() override;

private:
    void Layout();

    engine::Camera* myCamera = nullptr;
    float X = 0.0f;
    float originWidth = 0.0f;
    float originHeight = 0.0f;
};

}  // namespace screens
