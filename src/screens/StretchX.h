#pragma once

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace screens {

// Narrows an interface rectangle in proportion on screens narrower than 9:16 and never widens it past
// the width it had when the scene started; the height is left alone. Redone whenever the screen's pixel
// size changes.
class StretchX : public engine::Component {
public:
    // Takes this object's rectangle, records its width and lays it out.
    void Start() override;
    // Lays the rectangle out again after a change of the screen size.
    void Update() override;

private:
    void Layout();

    engine::RectTransform* rect = nullptr;
    float startX = 0.0f;
    float originWidth = 0.0f;
    float originHeight = 0.0f;
};

}  // namespace screens
