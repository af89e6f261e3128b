#pragma once

namespace engine {

// An easing curve: maps linear progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1 exactly.
using EaseFunction = float (*)(float);

// The easing curves the game's tweens use.
namespace Ease {
float Linear(float t);
float InQuad(float t);
// The default curve of every tween: fast start, gentle landing.
float OutQuad(float t);
float InCubic(float t);
float OutBounce(float t);
}  // namespace Ease

}  // namespace engine
