#pragma once

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace audio {

// Press animations for interface buttons; the scene binds them to the buttons' pointer clicks.
class UIEffectManager : public engine::Component {
public:
    // Squashes the rectangle to 0.8, swells it to 1.1 and settles it at 1, uniformly, 0.1 s each.
    void PointerClickButton(engine::RectTransform& rect);

    // Dips the rectangle 18 units, lights the glow of its image, bounces it 12 units above where it was and
    // settles it back, 0.1 s each with an in-quad ease; the glow goes out as it lands (0.3 s in all).
    void PointerClickRotationBtn(engine::RectTransform& rect);
};

}  // namespace audio
