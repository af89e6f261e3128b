#pragma once

#include "engine/Easing.h"
#include "engine/TweenManager.h"
#include "engine/TweenState.h"
#include "engine/Tweens.h"

#include <functional>
#include <memory>

namespace engine {

// A handle to one tween, cheap to copy; every call stays safe after the tween finished or was killed,
// and then does nothing. An empty (default) handle is inactive.
class Tween {
public:
    Tween() = default;
    // Wraps the state of a tween already handed to a manager.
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

}  // namespace engine
