#pragma once

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace scene {

class UiKit;

// Builds the second camera, which looks at the cube from behind, so that the player sees its back face in the
// top right corner. It stands a little above the cube's axis, so that the small cube sits low in its view,
// under the score and clear of the counters.
class SubCameraBuilder {
public:
    // Builds the camera's object "subCamera", hidden until a game shows it, with its caption "BACK" under
    // `gameUI` (which covers the screen while a game is shown), and returns the camera.
    static engine::Camera& Build(engine::Scene& scene, const UiKit& kit, engine::Transform& gameUI);
};

}  // namespace scene
