#pragma once

#include "engine/Easing.h"
#include "engine/TweenManager.h"
#include "engine/TweenState.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>

namespace engine {

// A handle to one tween, cheap to copy; every call stays safe after the tween finished or was killed,
// and then does nothing. An empty (default) handle is inactive.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state(std::move(s)) {}

    // The easing curve applied to the tween's progress; OutQuad unless set.
    Tween& SetEase(EaseFunction ease);
    // Called when the tween starts, before its first value is applied.
    Tween& OnStart(std::function<void()> fn);
    // Called once when the tween reaches its end (after its last loop) or is completed.
    Tween& OnComplete(std::function<void()> fn);
    // Restart loops from the start value captured when the tween first started; -1 loops endlessly.
    Tween& SetLoops(int count);

    // Stops at once without OnComplete; the value stays where it is.
    void Kill();
    // Jumps to the end value and calls OnComplete once.
    void Complete();
    // Pausing keeps the tween's place; Play resumes from there.
    void Pause();
    void Play();

    // False once killed or completed.
    bool IsActive() const;
    // True while active, not paused and not driven by a sequence.
    bool IsPlaying() const;

    // The shared state, for sequences.
    const std::shared_ptr<TweenState>& State() const { return state; }

private:
    std::shared_ptr<TweenState> state;
};

// Tweens of any value through a getter and a setter, played by the current engine's tween manager from its
// next tween step. `target` is the object the value belongs to: destroying it kills the tween.
namespace Tweens {
Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
            const void* target = nullptr);
Tween Vector2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
              float duration, const void* target = nullptr);
Tween Vector3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
              float duration, const void* target = nullptr);
Tween Vector4(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
              float duration, const void* target = nullptr);
// Interpolates rotations normalised-linearly, the shorter way round.
Tween Rotation(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
               float duration, const void* target = nullptr);
}  // namespace Tweens

}  // namespace engine
