#pragma once

#include "engine/Component.h"
#include "engine/MaterialProperties.h"

#include <glm/vec4.hpp>

namespace engine {

class RectTransform;

// Something the interface draws inside its RectTransform; it can be hit by the pointer.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }

    // Whether the pointer can hit it.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Shader values of this graphic's material ("_Glow", ...).
    MaterialProperties& Material() { return material; }
    const MaterialProperties& Material() const { return material; }

    RectTransform& Rect() const;

private:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    MaterialProperties material;
};

}  // namespace engine
