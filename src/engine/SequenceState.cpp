/*
 * Keeps tweens and callbacks in a list sorted by start time and plays it by moving one clock. The
 * building calls work only before the start and end in Insert, which holds the order. Update and
 * Complete both lead to Advance, which moves the clock in steps bounded by NextBoundary, has
 * StepTo bring the items there, and at the loop's end calls Rewind or End. A callback can end the
 * sequence midway, so activity is checked again after each step.
 */
#include "engine/SequenceState.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

void SequenceState::Update(float dt) {
    if (!IsActive() || paused) return;
    if (!started) {
        NotifyStart();
        if (!IsActive()) return;
    }
    Advance(dt);
}

void SequenceState::Complete() {
    if (!IsActive()) return;
    // Set before the check below: when a callback calls this, the Advance already running picks
    // the flag up on its next turn, and no second Advance is nested inside it.
    completing = true;
    if (advancing) return;
    if (!started) {
        NotifyStart();
        if (!IsActive()) return;
    }
    Advance(0.0f);
}

void SequenceState::KillTarget(const void* target) {
    // A killed tween keeps its item and span, so the other items do not move and the length stays
    // the same.
    for (const Item& item : items)
        if (item.tween) item.tween->KillTarget(target);
}

void SequenceState::Kill() {
    TweenNode::Kill();
    for (const Item& item : items)
        if (item.tween) item.tween->Kill();
}

void SequenceState::Release() {
    TweenNode::Release();
    for (const Item& item : items)
        if (item.tween) item.tween->Release();
    items.clear();
}

void SequenceState::Append(std::shared_ptr<TweenState> tween) {
    if (CanBuild("Append")) Place(std::move(tween), duration);
}

void SequenceState::Join(std::shared_ptr<TweenState> tween) {
    if (CanBuild("Join")) Place(std::move(tween), lastTweenTime);
}

void SequenceState::AppendInterval(float seconds) {
    if (CanBuild("AppendInterval")) duration += std::max(0.0f, seconds);
}

void SequenceState::AppendCallback(std::function<void()> fn) {
    if (CanBuild("AppendCallback")) Insert({duration, 0.0f, nullptr, std::move(fn)});
}

void SequenceState::InsertCallback(float time, std::function<void()> fn) {
    if (!CanBuild("InsertCallback")) return;
    const double at = std::max(0.0f, time);
    Insert({at, 0.0f, nullptr, std::move(fn)});
    duration = std::max(duration, at);
}

bool SequenceState::CanBuild(const char* what) const {
    if (!started && IsActive()) return true;
    Log::Warning("Tween sequence: {} ignored, build a sequence completely before it starts playing", what);
    return false;
}

void SequenceState::Insert(Item item) {
    const auto at = std::upper_bound(items.begin(), items.end(), item.time,
                                     [](double time, const Item& other) { return time < other.time; });
    items.insert(at, std::move(item));
}

void SequenceState::Place(std::shared_ptr<TweenState> tween, double time) {
    if (!tween) return;
    if (tween->IsOwned()) {
        Log::Warning("Tween sequence: a tween can belong to one sequence only; the second placing is ignored");
        return;
    }
    tween->TakeOwnership();
    const float span = tween->Span();
    // After a 1 s tween at 0, joining a 2 s tween places it at 0 too and makes the duration 2, so
    // the next append starts at 2.
    Insert({time, span, std::move(tween), nullptr});
    duration = std::max(duration, time + span);
    lastTweenTime = time;
}

void SequenceState::Advance(float dt) {
    advancing = true;
    double target = position + dt;
    while (IsActive()) {
        if (completing) target = duration;
        const double next = std::min(target, NextBoundary(position));
        StepTo(next);
        if (!IsActive()) break;
        position = next;
        if (position >= duration) {
            if (completing || CountLoop()) {
                End();
                break;
            }
            Rewind();
            // Time past the loop's end carries over: with duration 1, position 0.8 and dt 0.5,
            // target drops from 1.3 to 0.3, which the next loop plays.
            target -= duration;
            position = 0.0;
            // An endless sequence of zero length plays one loop per update.
            if (duration <= 0.0 && loops == -1) break;
            continue;
        }
        // A callback at the target may have just asked for completion; target moves to the end
        // only on the next turn, so leaving here would stop short.
        if (position >= target && !completing) break;
    }
    advancing = false;
}

double SequenceState::NextBoundary(double time) const {
    double next = duration;
    for (const Item& item : items) {
        // Items are sorted, so none after this one starts or ends earlier. With a tween over 0 to
        // 1 and a callback at 0.4, the clock stops at 0.4, then at 1.
        if (item.time > time) return std::min(next, item.time);
        const double end = item.time + item.span;
        if (end > time) next = std::min(next, end);
    }
    return next;
}

void SequenceState::StepTo(double time) {
    for (std::size_t i = 0; i < items.size() && items[i].time <= time; ++i) {
        Item& item = items[i];
        if (item.tween) {
            item.tween->SeekInSequence(time - item.time);
        } else if (!item.fired) {
            // Later steps visit this item again; the flag limits the callback to one run per loop
            // until Rewind clears it.
            item.fired = true;
            if (item.callback) item.callback();
        }
        if (!IsActive()) return;
    }
}

void SequenceState::Rewind() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween) it->tween->RewindInSequence();
        it->fired = false;
    }
}

void SequenceState::End() {
    for (const Item& item : items)
        if (item.tween) item.tween->Retire();
    Finish();
}

}  // namespace engine
