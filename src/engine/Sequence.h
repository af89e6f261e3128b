#pragma once

#include "engine/SequenceState.h"
#include "engine/Tween.h"
#include "engine/TweenHandle.h"

#include <functional>
#include <memory>

namespace engine {

// A handle to a sequence of tweens and callbacks on one clock, cheap to copy and safe to call after the
// sequence ended. Build it completely before its first update; it plays from then on unless paused.
class Sequence : public TweenHandle<Sequence, SequenceState> {
public:
    using TweenHandle::TweenHandle;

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
    // The length of one loop in seconds.
    float Duration() const;
};

}  // namespace engine
