/*
 * Forwards each call to the shared SequenceState and returns the same handle, so building calls
 * can be chained. On a handle without a state the building calls do nothing, a callback passed in
 * is dropped, and Duration gives 0.
 */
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

float Sequence::Duration() const {
    return state ? state->Duration() : 0.0f;
}

}  // namespace engine
