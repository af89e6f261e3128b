#pragma once

namespace engine {

// An easing curve: maps linear progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1 exactly.
using EaseFunction = float (*)(float);

// The easing curves the game's tweens use, each usable as an EaseFunction.
class Ease {
public:
    Ease() = delete;

    // Constant speed.
    static float Linear(float t);
    // Starts slowly and speeds up, quadratically.
    static float InQuad(float t);
    // The default curve of every tween: fast start, gentle landing.
    static float OutQuad(float t);
    // Starts more slowly than InQuad and arrives fast.
    static float InCubic(float t);
    // Reaches the end early and bounces three times on it, each bounce lower (the standard bounce curve).
    static float OutBounce(float t);
};

}  // namespace engine
