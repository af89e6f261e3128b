/*
 * Creates tween and sequence states, registers them with the current engine's manager and returns
 * handles to them. The typed factories differ only in the value type they pass to Make. Manager
 * and handle share one state, so easing, loops and callbacks set on the returned handle reach the
 * node before its first Update.
 */
#include "engine/Tweens.h"

#include "engine/Engine.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/ValueTween.h"

#include <memory>

namespace engine {
namespace {
// Makes a tween and hands it to the current engine's manager.
template <typename T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const void* target) {
    // The getter is only stored here; ValueTween calls it when the tween starts.
    auto state = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration, target);
    // The manager gets its own shared reference, so the tween plays on even if the caller drops
    // the handle.
    Engine::Current().Tweens().Add(state);
    return Tween(std::move(state));
}
}  // namespace

Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                    const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Vector2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                      float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Vector3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Vector4(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                      float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Rotation(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                       float duration, const void* target) {
    // For quaternions ValueTween picks the non-template TweenInterpolate, which negates the end
    // value when needed to turn the shorter way.
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Sequence Tweens::NewSequence() {
    auto state = std::make_shared<SequenceState>();
    Engine::Current().Tweens().Add(state);
    return Sequence(std::move(state));
}

}  // namespace engine
