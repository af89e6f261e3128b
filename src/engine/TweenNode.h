#pragma once

#include <functional>

namespace engine {

// The shared state of one tween or sequence. The manager and every handle hold it by shared_ptr, so a
// handle stays safe to call after the tween ended; once inactive, a node never plays again.
class TweenNode {
public:
    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // Advances a free-standing node by dt seconds of game time; does nothing while paused or inactive.
    virtual void Update(float dt) = 0;

    // Jumps to the end state and calls OnComplete once; does nothing when inactive.
    virtual void Complete() = 0;

    // Kills this node, or the parts of it, whose target is `target`, without completion callbacks.
    virtual void KillTarget(const void* target) = 0;

    // Stops at once without completion callbacks; values stay where they are.
    virtual void Kill() { killed = true; }

    // Drops the callbacks (and a sequence's items) of an inactive node, so that a callback holding a handle
    // to its own node does not keep it alive; the manager calls it outside any callback.
    virtual void Release();

    // False once killed or completed.
    bool IsActive() const { return !killed && !finished; }

    // True while active, not paused and driven by the manager (a sequence's tweens are not).
    bool IsPlaying() const { return IsActive() && !paused && !owned; }

    // Pausing keeps the node's place; Play resumes from there.
    void Pause() { paused = true; }
    void Play() { paused = false; }

    // Restart loops; -1 plays endlessly, and any other count below 1 plays once.
    void SetLoops(int count) { loops = count == -1 || count >= 1 ? count : 1; }

    // Called the first time the node starts, before it applies anything.
    void SetOnStart(std::function<void()> fn) { onStart = std::move(fn); }
    // Called when the node reaches its end or is completed, never when killed.
    void SetOnComplete(std::function<void()> fn) { onComplete = std::move(fn); }

    // Hands the node to a sequence, which alone drives it from then on; the manager drops it.
    void TakeOwnership() { owned = true; }
    bool IsOwned() const { return owned; }

protected:
    // Marks the node as started and calls OnStart.
    void NotifyStart();
    // Calls OnComplete (a copy, so the callback may replace it).
    void NotifyComplete() const;
    // Marks the node finished, then calls OnComplete.
    void Finish();
    // Counts one finished loop; true when it was the last one.
    bool CountLoop() { return loops != -1 && ++loopsDone >= loops; }

    int loops = 1;
    int loopsDone = 0;
    bool started = false;
    bool finished = false;
    bool killed = false;
    bool paused = false;
    bool owned = false;

private:
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

}  // namespace engine
