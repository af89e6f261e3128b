#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace engine {

class Sequence;
class Tween;

// Makes tweens of any value through a getter and a setter, and sequences; the current engine's tween
// manager plays them from its next tween step. `target` is the object a value belongs to: destroying it
// kills the tween. Include Sequence.h to use the sequence made here.
class Tweens {
public:
    Tweens() = delete;

    // A float tween.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                       const void* target = nullptr);
    // A 2D vector tween.
    static Tween Vector2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                         float duration, const void* target = nullptr);
    // A 3D vector tween (positions, scales).
    static Tween Vector3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                         float duration, const void* target = nullptr);
    // A 4D vector tween (colours).
    static Tween Vector4(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                         float duration, const void* target = nullptr);
    // A rotation tween, normalised-linear the shorter way round.
    static Tween Rotation(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                          float duration, const void* target = nullptr);
    // An empty sequence; it plays from the next tween step unless paused before then.
    static Sequence NewSequence();
};

}  // namespace engine
