#pragma once

namespace engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace engine
namespace rotation {
class KeyboardControl;
class Rotation;
}  // namespace rotation

namespace scene {

// Builds the two round rotation buttons beside the drop area, each showing which way it turns the front face,
// and the keyboard object whose keys press them.
class RotationButtonsBuilder {
public:
    // The buttons' rotations and the keys that press them, still waiting for the cube.
    struct Buttons {
        rotation::Rotation& left;
        rotation::Rotation& right;
        rotation::KeyboardControl& keyboard;
    };

    // Builds the buttons under the play screen's root `ui`, measuring their turns against the drop area `field`.
    static Buttons Build(engine::Scene& scene, engine::Transform& ui, engine::RectTransform& field);
};

}  // namespace scene
