#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace engine {

// The root of an interface tree. It covers the screen; its units are screen pixels divided by
// Scale() = screen height / reference height, so a 1080 x 1920 reference layout fits any portrait screen.
class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    // Screen pixels per interface unit.
    float Scale() const;

    // Sizes and places the root rectangle for the current screen; the engine calls it before routing
    // pointer events and before drawing.
    void Layout();

    // Canvases with a higher order are drawn above and hit first.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    void Awake() override { Layout(); }

private:
    int sortingOrder = 0;
};

}  // namespace engine
