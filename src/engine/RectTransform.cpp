/*
 * Derives an interface rectangle's size and local position from its anchors, pivot and parent each
 * time they are asked for. Nothing is cached, so a change to an ancestor's size shows at once, and
 * the queries recurse up through parents that are RectTransforms.
 */
#include "engine/RectTransform.h"

#include <cmath>

namespace engine {

const RectTransform* RectTransform::ParentRect() const { return dynamic_cast<const RectTransform*>(Parent()); }

glm::vec2 RectTransform::Size() const {
    const RectTransform* parentRect = ParentRect();
    if (!parentRect) return sizeDelta;
    // With a parent 800 wide, anchors 0 and 1 and a size delta of -20, the width is 780. Equal
    // anchors span nothing, leaving the size delta alone.
    return sizeDelta + (anchorMax - anchorMin) * parentRect->Size();
}

void RectTransform::SetSize(glm::vec2 size) {
    const RectTransform* parentRect = ParentRect();
    sizeDelta = parentRect ? size - (anchorMax - anchorMin) * parentRect->Size() : size;
}

LocalRect RectTransform::Rect() const {
    glm::vec2 size = Size();
    return {-pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parentRect = ParentRect();
    if (!parentRect) return glm::vec2(0.0f);
    LocalRect outer = parentRect->Rect();
    glm::vec2 low = outer.min + anchorMin * outer.size;
    glm::vec2 high = outer.min + anchorMax * outer.size;
    // The pivot also picks the point between the anchors: for a span from -400 to 400, pivot 0
    // gives -400 and pivot 0.5 gives 0.
    return low + (high - low) * pivot;
}

glm::vec3 RectTransform::LocalPosition() const {
    glm::vec2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, localPosition.z};
}

void RectTransform::SetLocalPosition(glm::vec3 value) {
    // Inverts LocalPosition for the current anchors, pivot and parent.
    anchoredPosition = glm::vec2(value) - AnchorReference();
    localPosition.z = value.z;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    LocalRect r = Rect();
    glm::mat4 m = LocalToWorldMatrix();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    glm::vec2 hi = r.Max();
    return {world(r.min.x, r.min.y), world(r.min.x, hi.y), world(hi.x, hi.y), world(hi.x, r.min.y)};
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& local) const {
    // A ray along the view axis through the screen point, met with the rectangle's plane z = 0.
    glm::mat4 inverse = WorldToLocalMatrix();
    glm::vec3 origin = glm::vec3(inverse * glm::vec4(screenPoint, 0.0f, 1.0f));
    glm::vec3 direction = glm::vec3(inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) return false;
    // Solves origin.z + t * direction.z = 0; the check above keeps the divisor away from zero.
    float t = -origin.z / direction.z;
    glm::vec3 hit = origin + direction * t;
    local = glm::vec2(hit);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

}  // namespace engine
