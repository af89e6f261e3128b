#include "screens/SubCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "state/GameState.h"

#include <algorithm>

namespace screens {

void SubCamera::Start() {
    myCamera = GetComponent<engine::Camera>();
    Layout();
}

void SubCamera::Update() {
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) Layout();
}

glm::vec2 SubCamera::Strip() {
    const float x = 1.0f - (0.5625f / (float(engine::Screen::Width()) / float(engine::Screen::Height()))) * 0.43f;
    // Half the screen wide would reach past its right edge whenever x is above 0.5 (at 9:16 and on every wider
    // screen), cutting the back view off there; the strip ends at the edge instead.
    return {x, std::min(kWidth, 1.0f - x)};
}

void SubCamera::Layout() {
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    const glm::vec2 strip = Strip();
    X = strip.x;
    const engine::ScreenRect view{X, state::GameState::AnchorMax().y - 1.0f + 0.75f, strip.y, 0.25f};
    if (myCamera) myCamera->SetViewport(view);
    if (caption) {
        // Under the small cube, centred on it, in the canvas's units (the parent covers the screen).
        const float scale = height / kCanvasHeight;
        const glm::vec2 pixels((view.x + 0.5f * view.width) * width, (view.y + kCaptionHeight * view.height) * height);
        caption->SetAnchorMin({0.0f, 0.0f});
        caption->SetAnchorMax({0.0f, 0.0f});
        caption->SetAnchoredPosition(pixels / scale);
    }
    originWidth = width;
    originHeight = height;
}

}  // namespace screens
