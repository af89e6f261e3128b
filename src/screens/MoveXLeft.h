#pragma once

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace screens {

// Records an interface rectangle's width and world x when the scene starts, the rest state from which a
// narrower screen would shrink it and shift it right by half the lost width; the game applies no such
// shift, so the rectangle keeps its layout.
class MoveXLeft : public engine::Component {
public:
    // Takes this object's rectangle, which must be an interface one, and records its width and world x
    // with the screen size they belong to.
    void Start() override;

    // The rest state a narrower screen would be measured against: the width and the world x at start.
    float StartX() const { return startX; }
    float StartPositionX() const { return startPositionX; }

private:
    engine::RectTransform* rect = nullptr;
    float startX = 0.0f;
    float startPositionX = 0.0f;
    float originWidth = 0.0f;
    float originHeight = 0.0f;
};

}  // namespace screens
