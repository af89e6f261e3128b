#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace scene {

// Builds the second camera, which looks at the cube from behind, so that the player sees its back face in the
// top right corner. It stands a little above the cube's axis, so that the small cube sits low in its view,
// under the score and clear of the counters.
class SubCameraBuilder {
public:
    // Builds the camera's object "subCamera", hidden until a game shows it, and returns the camera.
    static engine::Camera& Build(engine::Scene& scene);
};

}  // namespace scene
