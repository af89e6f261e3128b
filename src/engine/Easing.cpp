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
    return Pinned<glm::bounceEaseOut<float>>(t);
}

}  // namespace engine
