#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace assets {

// The pictures of the tutorial's pointers, drawn in code: white, anti-aliased, on a transparent ground,
// `size` pixels square. Each comes with a shadow, the same shape grown, laid under it in a dark tint so the
// pointer stands out over the cube's colours.
class TutorialIcons {
public:
    TutorialIcons() = delete;

    // A hand pointing up with its index finger; the fingertip is at kFingertip of the picture.
    static std::shared_ptr<const engine::Texture> Hand(int size);
    // The hand's shadow.
    static std::shared_ptr<const engine::Texture> HandShadow(int size);
    // A thick arrow pointing up, for a swipe.
    static std::shared_ptr<const engine::Texture> SwipeArrow(int size);
    // The arrow's shadow.
    static std::shared_ptr<const engine::Texture> SwipeArrowShadow(int size);

    // Where the fingertip lies in the hand's picture, as a pivot (x right, y up, both 0 to 1).
    static constexpr float kFingertipX = 0.40f;
    static constexpr float kFingertipY = 0.94f;
};

}  // namespace assets
