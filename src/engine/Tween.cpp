/*
 * Changes a tween's easing curve, ignoring empty handles and null curves.
 */
#include "engine/Tween.h"

namespace engine {

Tween& Tween::SetEase(EaseFunction ease) {
    if (state && ease) state->SetEase(ease);
    return *this;
}

}  // namespace engine
