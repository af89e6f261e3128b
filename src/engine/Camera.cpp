/*
 * Converts between world space and screen pixels. Everything is computed on demand from the
 * transform, the viewport and the current screen size, so no cached matrix can go stale when the
 * window is resized.
 */
#include "engine/Camera.h"

#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

ScreenRect Camera::PixelRect() const {
    const float w = float(Screen::Width());
    const float h = float(Screen::Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
    const ScreenRect rect = PixelRect();
    // A minimised window has no pixels; any finite aspect keeps the matrices usable until it comes back.
    return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // The projection puts view.z into clip.w, so x and y mean something only when the returned z
    // is positive; behind the camera they come out mirrored.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const ScreenRect rect = PixelRect();
    return {rect.x + (ndc.x + 1.0f) * 0.5f * rect.width, rect.y + (ndc.y + 1.0f) * 0.5f * rect.height, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const ScreenRect rect = PixelRect();
    const glm::vec2 ndc((screenPoint.x - rect.x) / rect.width * 2.0f - 1.0f,
                        (screenPoint.y - rect.y) / rect.height * 2.0f - 1.0f);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane at distance 1: with a 60 degree field of view tanHalf is about 0.577,
    // so the top edge (ndc.y = 1) gives y = 0.577.
    const glm::vec3 viewDirection(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    return {t.Position(), glm::normalize(t.Rotation() * viewDirection)};
}

}  // namespace engine
