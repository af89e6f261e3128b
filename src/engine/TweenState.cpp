/*
 * Runs a value tween on one of two clocks: Update advances a free-standing tween by frame time,
 * while SeekInSequence places an owned one at a given time. Both start it through StartOnce and
 * write values through the subclass's Apply and ApplyEnd. Owned tweens end a pass with
 * `doneInPass`, which RewindInSequence clears, instead of `finished`.
 */
#include "engine/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TweenState::TweenState(float length, const void* targetObject)
    : duration(std::max(0.0f, length)), target(targetObject) {}

void TweenState::Update(float dt) {
    if (!IsActive() || paused || owned) return;
    if (!started) {
        StartOnce();
        // OnStart may have killed or completed the tween, and no value may be written after that.
        if (!IsActive()) return;
    }
    loopTime += dt;
    while (loopTime >= duration) {
        if (CountLoop()) {
            ApplyEnd();
            Finish();
            return;
        }
        // A zero-length loop takes nothing off loopTime, so an endless tween would never leave
        // this while.
        if (duration <= 0.0f) {
            ApplyEnd();
            return;
        }
        // The excess carries over: 0.7 s into a 0.5 s loop continues at 0.2 s.
        loopTime -= duration;
    }
    ApplyAt(loopTime);
}

void TweenState::Complete() {
    if (!IsActive() || (owned && doneInPass)) return;
    if (!started) {
        StartOnce();
        if (!IsActive() || doneInPass) return;
    }
    ApplyEnd();
    if (owned) {
        doneInPass = true;
        NotifyComplete();
    } else {
        Finish();
    }
}

void TweenState::KillTarget(const void* t) {
    if (t != nullptr && t == target) Kill();
}

float TweenState::Span() const {
    return loops == -1 ? std::numeric_limits<float>::infinity() : duration * float(loops);
}

void TweenState::SeekInSequence(double time) {
    if (killed || doneInPass) return;
    if (!started) {
        StartOnce();
        if (killed || doneInPass) return;
    }
    if (time >= Span()) {
        ApplyEnd();
        doneInPass = true;
        NotifyComplete();
        return;
    }
    if (duration <= 0.0f)
        ApplyEnd();
    else if (time < duration)  // the first loop, all there is of most tweens, needs no wrapping
        ApplyAt(float(time));
    else
        ApplyAt(float(time - std::floor(time / duration) * duration));
}

void TweenState::RewindInSequence() {
    if (started && !killed) Apply(0.0f);
    doneInPass = false;
}

void TweenState::StartOnce() {
    CaptureStart();
    NotifyStart();
}

void TweenState::ApplyAt(float time) {
    Apply(ease(time / duration));
}

}  // namespace engine
