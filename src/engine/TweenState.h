#pragma once

#include "engine/Easing.h"
#include "engine/TweenNode.h"

namespace engine {

// The shared state of one value tween: it reads its start value when it starts (not when created), eases
// a clamped progress min(1, elapsed / duration) and lands exactly on its end value. Free-standing, it
// runs on its own clock; inside a sequence, the sequence places it on the sequence's clock.
class TweenState : public TweenNode {
public:
    TweenState(float length, const void* targetObject);

    void Update(float dt) override;
    void Complete() override;
    void KillTarget(const void* target) override;

    // The curve applied to the progress of each loop.
    void SetEase(EaseFunction fn) { ease = fn; }

    // The tween's length with all its loops; infinite when it loops endlessly.
    float Span() const;

    // Moves a sequence's tween to `time` seconds after its place in the sequence: it starts when first
    // reached and, at or past Span(), lands on the end value and calls OnComplete for this pass.
    void SeekInSequence(double time);
    // True once this pass of the sequence has taken the tween to its end.
    bool DoneInSequence() const { return doneInPass; }
    // Prepares the next pass of a looping sequence: puts the start value back if the tween had started.
    void RewindInSequence();
    // The sequence ended: the tween becomes inactive without callbacks.
    void Retire() { finished = true; }

protected:
    // Reads the current value as the start value.
    virtual void CaptureStart() = 0;
    // Applies the value at eased progress `eased` between start and end.
    virtual void Apply(float eased) = 0;
    // Applies exactly the end value.
    virtual void ApplyEnd() = 0;

private:
    // Starts the tween the first time: reads the start value, then calls OnStart.
    void StartOnce();
    // Applies the value at `time` seconds into the loop.
    void ApplyAt(float time);

    float duration;
    const void* target;
    EaseFunction ease = Ease::OutQuad;
    float loopTime = 0.0f;
    bool doneInPass = false;
};

}  // namespace engine
