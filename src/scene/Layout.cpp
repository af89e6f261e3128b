#include "scene/Layout.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace scene {

glm::vec3 Layout::CubeCentre() {
    // Pixels per world unit at unit distance, on the reference screen.
    const float focal = kReference.y * 0.5f / std::tan(glm::radians(kGameFieldOfView * 0.5f));
    const float faceDistance = 4.0f * kBlockPitch * focal / kDropAreaSide;
    const glm::vec2 offset = (kDropAreaCentre - kReference * 0.5f) * (faceDistance / focal);
    return {kGameCameraPosition.x + offset.x, kGameCameraPosition.y + offset.y,
            kGameCameraPosition.z + faceDistance + 2.0f * kBlockPitch};
}

}  // namespace scene
