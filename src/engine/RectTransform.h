#pragma once

#include "engine/Transform.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine {

// A rectangle in the local space of a RectTransform: its lower left corner and its size.
struct LocalRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// The transform of an interface object: a rectangle placed in its parent's rectangle by anchors (fractions
// of the parent), a pivot (a fraction of itself), an anchored position and a size delta. Its local
// position is derived from these; setting the local position moves the anchored position.
class RectTransform : public Transform {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value) { anchorMin = value; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value) { anchorMax = value; }
    // Sets both anchors to one point.
    void SetAnchors(glm::vec2 point) { anchorMin = anchorMax = point; }

    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value) { pivot = value; }

    // Position of the pivot relative to the anchor reference point, in the parent's units.
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value; }

    // The size minus the size the anchors span.
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value) { sizeDelta = value; }

    // The rectangle's size, in its own units.
    glm::vec2 Size() const;
    // Gives the rectangle this size with the current anchors (changes the size delta).
    void SetSize(glm::vec2 size);

    // The rectangle in its own local space (the pivot is the origin).
    LocalRect Rect() const;

    // The four corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // A screen point (pixels, origin bottom left) in this rectangle's local plane, or false when the
    // plane is seen edge on. Interface world space is screen pixels.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& local) const;

    // True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    glm::vec3 LocalPosition() const override;
    void SetLocalPosition(glm::vec3 value) override;

private:
    // The parent's rectangle when the parent is a RectTransform.
    const RectTransform* ParentRect() const;
    // Where the anchors put the pivot before the anchored position is added, in the parent's space.
    glm::vec2 AnchorReference() const;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

}  // namespace engine
