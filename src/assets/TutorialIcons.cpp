/*
 * Describes the tutorial's hand and arrow as functions of a point and has IconShapes::Paint turn
 * them into textures of the wanted size. Each shadow grows the finished shape of its pointer, so
 * an edit to the pointer carries over to its shadow. Nothing is kept between calls.
 */
#include "assets/TutorialIcons.h"

#include "assets/IconShapes.h"
#include "engine/Texture.h"

#include <glm/vec2.hpp>

namespace assets {

namespace {

// How much a shadow is grown beyond its pointer, in picture units.
constexpr float kShadowGrowth = 0.035f;

float HandShape(glm::vec2 p) {
    // The segment ends at 0.94 - 0.06 = 0.88, short of the fingertip by half of the 0.12 passed
    // last. Its ends use the public fingertip constants, so the drawing and the pivot move
    // together.
    const float finger = IconShapes::Segment(p, {TutorialIcons::kFingertipX, 0.52f},
                                             {TutorialIcons::kFingertipX, TutorialIcons::kFingertipY - 0.06f}, 0.12f);
    const float palm = IconShapes::RoundedBox(p, {0.30f, 0.10f}, {0.76f, 0.52f}, 0.10f);
    // The three curled fingers bulge along the top of the fist, right of the pointing one.
    const float curled =
        IconShapes::Union({IconShapes::Circle(p, {0.53f, 0.50f}, 0.075f), IconShapes::Circle(p, {0.64f, 0.48f}, 0.07f),
                           IconShapes::Circle(p, {0.72f, 0.44f}, 0.06f)});
    const float thumb = IconShapes::Segment(p, {0.34f, 0.24f}, {0.21f, 0.42f}, 0.10f);
    return IconShapes::Union({finger, palm, curled, thumb});
}

float ArrowShape(glm::vec2 p) {
    // The shaft runs up to 0.60 while the head starts at 0.54, so the two overlap and leave no gap
    // at the joint.
    const float shaft = IconShapes::Segment(p, {0.5f, 0.12f}, {0.5f, 0.60f}, 0.17f);
    const float head = IconShapes::Triangle(p, {0.20f, 0.54f}, {0.80f, 0.54f}, {0.5f, 0.90f});
    // The head alone is grown here; in the shadow it is grown again together with the shaft.
    return IconShapes::Union({shaft, IconShapes::Grow(head, 0.02f)});
}

}  // namespace

std::shared_ptr<const engine::Texture> TutorialIcons::Hand(int size) {
    return IconShapes::Paint("icon-tutorial-hand", size, HandShape);
}

std::shared_ptr<const engine::Texture> TutorialIcons::HandShadow(int size) {
    return IconShapes::Paint("icon-tutorial-hand-shadow", size,
                             [](glm::vec2 p) { return IconShapes::Grow(HandShape(p), kShadowGrowth); });
}

std::shared_ptr<const engine::Texture> TutorialIcons::SwipeArrow(int size) {
    return IconShapes::Paint("icon-tutorial-arrow", size, ArrowShape);
}

std::shared_ptr<const engine::Texture> TutorialIcons::SwipeArrowShadow(int size) {
    return IconShapes::Paint("icon-tutorial-arrow-shadow", size,
                             [](glm::vec2 p) { return IconShapes::Grow(ArrowShape(p), kShadowGrowth); });
}

}  // namespace assets
