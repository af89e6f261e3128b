#pragma once

#include "engine/TweenNode.h"
#include "engine/TweenState.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The shared state of a sequence: tweens and callbacks placed on one clock. Each update walks the clock
// from one item boundary to the next, so an item that ends mid-update hands the rest of the update to
// the items after it and events fire in time order; items at the same time run in the order added. Times
// on that clock are doubles: a double holds a sum of float lengths exactly, so an item's end and the loop's
// end agree, and with an endless tween inside, the clock keeps its steps for as long as the game runs.
class SequenceState final : public TweenNode {
public:
    void Update(float dt) override;
    void Complete() override;
    void KillTarget(const void* target) override;
    void Kill() override;
    void Release() override;

    // Places a tween after everything added so far.
    void Append(std::shared_ptr<TweenState> tween);
    // Places a tween at the start time of the tween appended or joined last.
    void Join(std::shared_ptr<TweenState> tween);
    // Lengthens the sequence by `seconds` of nothing.
    void AppendInterval(float seconds);
    // Places a callback at the current end of the sequence.
    void AppendCallback(std::function<void()> fn);
    // Places a callback at `time` seconds, lengthening the sequence to reach it if needed.
    void InsertCallback(float time, std::function<void()> fn);

    // The length of one loop.
    float Duration() const { return float(duration); }

private:
    // A tween or a callback at its time on the sequence's clock.
    struct Item {
        double time;
        float span;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    // False, with a warning, once the sequence has started: its layout is fixed by then.
    bool CanBuild(const char* what) const;
    // Adds an item in time order, after the items already at the same time.
    void Insert(Item item);
    // Takes a tween over from the manager and places it at `time`.
    void Place(std::shared_ptr<TweenState> tween, double time);
    // Advances the clock by dt, looping as set; once completing, it runs on to the end of this loop and ends.
    void Advance(float dt);
    // The first item start or end after `time`, or the end of the loop.
    double NextBoundary(double time) const;
    // Brings every item reached by `time` to `time`, in order; stops if a callback ends the sequence.
    void StepTo(double time);
    // Puts the items back for the next loop, latest first, so the earliest start values win.
    void Rewind();
    // Ends the sequence after its last loop: its tweens become inactive, then OnComplete runs.
    void End();

    std::vector<Item> items;
    double duration = 0.0;
    double lastTweenTime = 0.0;
    double position = 0.0;
    bool advancing = false;
    bool completing = false;
};

}  // namespace engine
