#pragma once

#include "engine/TweenNode.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What the handles of tweens and sequences share: a cheap-to-copy reference to a node of the tween
// manager whose every call stays safe after the node finished or was killed, and then does nothing.
// `Self` is the handle class (for chaining), `Node` its node type.
template <typename Self, typename Node> class TweenHandle {
public:
    TweenHandle() = default;
    // Wraps the state of a node already handed to a manager.
    explicit TweenHandle(std::shared_ptr<Node> s) : state(std::move(s)) {}

    // Called when the node starts, before its first value is applied.
    Self& OnStart(std::function<void()> fn) {
        if (state) state->SetOnStart(std::move(fn));
        return Derived();
    }
    // Called once when the node reaches its end (after its last loop) or is completed.
    Self& OnComplete(std::function<void()> fn) {
        if (state) state->SetOnComplete(std::move(fn));
        return Derived();
    }
    // Restart loops from the start values; -1 loops endlessly.
    Self& SetLoops(int count) {
        if (state) state->SetLoops(count);
        return Derived();
    }

    // Stops at once without OnComplete; values stay where they are.
    void Kill() {
        if (state) state->Kill();
    }
    // Plays to the end and calls OnComplete once.
    void Complete() {
        if (state) state->Complete();
    }
    // Pausing keeps the node's place; Play resumes from there.
    void Pause() {
        if (state) state->Pause();
    }
    void Play() {
        if (state) state->Play();
    }

    // False once killed or completed (and for an empty handle).
    bool IsActive() const { return state && state->IsActive(); }
    // True while active, not paused and not driven by a sequence.
    bool IsPlaying() const { return state && state->IsPlaying(); }

    // The shared state, for sequences.
    const std::shared_ptr<Node>& State() const { return state; }

protected:
    Self& Derived() { return static_cast<Self&>(*this); }

    std::shared_ptr<Node> state;
};

}  // namespace engine
