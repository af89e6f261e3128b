#pragma once

#include "engine/SequenceState.h"
#include "engine/Tween.h"

#include <functional>
#include <memory>

namespace engine {

// A handle to a sequence of tweens and callbacks on one clock, cheap to copy and safe to call after the
// sequence ended. Build it completely before its first update; it plays from then on unless paused.
class Sequence {
public:
    Sequence() = default;
    // Wraps the state of a sequence already handed to a manager.
    explicit Sequence(std::shared_ptr<SequenceState> s) : state(std::move(s)) {}

    // Plays the tween after everything added so far; from now on only the sequence drives it. The tween's
    // loops count towards its length as they are when it is added.
    Sequence& Append(const Tween& tween);
    // Plays the tween together with the tween appended or joined last.
    Sequence& Join(const Tween& tween);
    // Waits `seconds` after everything added so far.
    Sequence& AppendInterval(float seconds);
    // Calls `fn` when everything added so far has played.
    Sequence& AppendCallback(std::function<void()> fn);
    // Calls `fn` when the sequence's clock reaches `time` seconds in each loop.
    Sequence& InsertCallback(float time, std::function<void()> fn);
    // Called once, at the sequence's first update, before any of its items.
    Sequence& OnStart(std::function<void()> fn);
    // Called once, after the last item of the last loop.
    Sequence& OnComplete(std::function<void()> fn);
    // Restart loops: each loop puts the tweens back to their start values; -1 loops endlessly.
    Sequence& SetLoops(int count);

    // Stops at once, with its tweens, without OnComplete; values stay where they are.
    void Kill();
    // Plays everything left to the end of the current loop, firing its callbacks, then OnComplete.
    void Complete();
    // Pausing keeps the sequence's place; Play resumes from there.
    void Pause();
    void Play();

    // False once killed or completed.
    bool IsActive() const;
    // True while active and not paused.
    bool IsPlaying() const;
    // The length of one loop in seconds.
    float Duration() const;

private:
    std::shared_ptr<SequenceState> state;
};

}  // namespace engine
