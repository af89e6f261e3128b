#include "engine/Sequence.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    if (state) state->Append(tween.State());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (state) state->Join(tween.State());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (state) state->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (state) state->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (state) state->InsertCallback(time, std::move(fn));
    return *this;
}

Sequence& Sequence::OnStart(std::function<void()> fn) {
    if (state) state->SetOnStart(std::move(fn));
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    if (state) state->SetOnComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    if (state) state->SetLoops(count);
    return *this;
}

void Sequence::Kill() {
    if (state) state->Kill();
}

void Sequence::Complete() {
    if (state) state->Complete();
}

void Sequence::Pause() {
    if (state) state->Pause();
}

void Sequence::Play() {
    if (state) state->Play();
}

bool Sequence::IsActive() const {
    return state && state->IsActive();
}

bool Sequence::IsPlaying() const {
    return state && state->IsPlaying();
}

float Sequence::Duration() const {
    return state ? state->Duration() : 0.0f;
}

}  // namespace engine
