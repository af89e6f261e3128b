#include "scene/Layout.h"

#include "engine/Screen.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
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

float Layout::SlotSpacing() {
    // The canvas is as tall as the reference everywhere, but narrower on tall screens; the outer slots keep
    // a margin to the edges, which a four-wide bar fills to the slot's edge.
    constexpr float kMargin = 40.0f;
    const float canvasWidth = float(engine::Screen::Width()) * kReference.y / float(engine::Screen::Height());
    return std::min(kSlotSpacing, canvasWidth / 2.0f - kSlotSide * kSlotRestScale / 2.0f - kMargin);
}

glm::vec2 Layout::SlotRestPosition(int index) {
    return {SlotSpacing() * float(index - 1), kSlotRestHeight};
}

}  // namespace scene
