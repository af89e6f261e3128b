#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace scene {

// The roots of the two screens under the canvas.
struct ScreenPanels {
    engine::RectTransform* homePanel = nullptr;
    // The game screen's root, hidden on the home screen, and the panel in it that holds the play screen.
    engine::GameObject* gameUI = nullptr;
    engine::RectTransform* gamePanel = nullptr;
};

}  // namespace scene
