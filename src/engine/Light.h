#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// A directional light shining along its transform's +z; the scene's ambient light is added to it.
class Light : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    // Light that reaches every surface from every side.
    glm::vec3 ambient{0.35f};
};

}  // namespace engine
