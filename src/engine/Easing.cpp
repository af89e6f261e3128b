#include "engine/Easing.h"

#include <glm/gtx/easing.hpp>

namespace engine {
namespace {
// GLM's curves are defined on [0, 1] only and do not all meet 0 and 1 exactly in float; pinning the
// ends lets a tween that reaches t = 1 land bit for bit on its end value.
template <float (*Curve)(const float&)>
float Pinned(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(t);
}
}  // namespace

float Ease::Linear(float t) {
    return Pinned<glm::linearInterpolation<float>>(t);
}
float Ease::InQuad(float t) {
    return Pinned<glm::quadraticEaseIn<float>>(t);
}
float Ease::OutQuad(float t) {
    return Pinned<glm::quadraticEaseOut<float>>(t);
}
float Ease::InCubic(float t) {
    return Pinned<glm::cubicEaseIn<float>>(t);
}
float Ease::OutBounce(float t) {
    // The standard four-arc bounce (7.5625 = 121 / 16, arcs ending at 1/2.75, 2/2.75, 2.5/2.75 and 1).
    // GLM's bounceEaseOut bends its middle arcs differently (0.71875 at t = 0.5 against 0.765625).
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kScale * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

}  // namespace engine
