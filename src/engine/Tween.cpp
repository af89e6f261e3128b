#include "engine/Tween.h"

namespace engine {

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

bool Tween::IsActive() const {
    return state && state->IsActive();
}

bool Tween::IsPlaying() const {
    return state && state->IsPlaying();
}

}  // namespace engine
