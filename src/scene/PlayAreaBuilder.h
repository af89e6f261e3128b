#pragma once

namespace engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace engine
namespace rotation {
class TouchField;
}

namespace scene {

// Builds the play screen's ground: the square drop area over the cube's front face with the point where a
// placement's score rises, the panel the figure slots hang from, the touch field that turns the cube, and
// the hidden pool of spare bricks.
class PlayAreaBuilder {
public:
    // What the play loop and the cube reach of it.
    struct Area {
        engine::RectTransform& field;
        engine::Transform& score;
        engine::Transform& figurePanel;
        engine::RectTransform& touchRect;
        rotation::TouchField& touchField;
        engine::Transform& brickPool;
    };

    // Builds the area under the play screen's root `ui`, the brick pool under `canvas`.
    static Area Build(engine::Scene& scene, engine::Transform& canvas, engine::Transform& ui);
};

}  // namespace scene
