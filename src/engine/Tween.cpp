#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/ValueTween.h"

namespace engine {
namespace {
// Makes a tween and hands it to the current engine's manager.
template <typename T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const void* target) {
    auto state = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration, target);
    Engine::Current().Tweens().Add(state);
    return Tween(std::move(state));
}
}  // namespace

Tween& Tween::SetEase(EaseFunction ease) {
    if (state && ease) state->SetEase(ease);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (state) state->SetOnStart(std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state) state->SetOnComplete(std::move(fn));
    return *this;
}

Tween& Tween::SetLoops(int count) {
    if (state) state->SetLoops(count);
    return *this;
}

void Tween::Kill() {
    if (state) state->Kill();
}

void Tween::Complete() {
    if (state) state->Complete();
}

void Tween::Pause() {
    if (state) state->Pause();
}

void Tween::Play() {
    if (state) state->Play();
}

bool Tween::IsActive() const { return state && state->IsActive(); }

bool Tween::IsPlaying() const { return state && state->IsPlaying(); }

namespace Tweens {

Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
            const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Vector2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
              float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Vector3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
              float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Vector4(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
              float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

Tween Rotation(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
               float duration, const void* target) {
    return Make(std::move(getter), std::move(setter), end, duration, target);
}

}  // namespace Tweens

}  // namespace engine
