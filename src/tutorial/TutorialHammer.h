#pragma once

#include "engine/Component.h"
#include "engine/Scene.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}

namespace tutorial {

// The hammer images that the tutorial's hammer step places over the board.
class TutorialHammer : public engine::Component {
public:
    // Makes one hammer image under the given parent; set by the scene.
    engine::Prefab image;
    // The images shown, in the order they were made.
    std::vector<engine::GameObject*> hammerList;

    // Makes four images as children of the drop area `field`, in order at the given points, measured in cells from
    // its lower-left corner.
    void Show(engine::RectTransform& field, const std::array<glm::vec2, 4>& points);
    // Destroys every image shown, in the order they were made.
    void Remove();
};

}  // namespace tutorial
