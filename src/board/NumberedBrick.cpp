/*
 * Starts an animator trigger or a slide for each animation request and reports the end through an
 * optional callback run by a routine. A path is a chain of single slides: the callback of one
 * slide starts the next with the points that remain.
 */
#include "board/NumberedBrick.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace board {

void NumberedBrick::Awake() { rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform()); }

void NumberedBrick::Trigger(const char* name) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

void NumberedBrick::DoLandingAnimation(Callback onComplete) {
    Trigger("Land");
    StartRoutine(DelayedCall(std::move(onComplete), 0.25f));
}

void NumberedBrick::DoMergingAnimation(Callback onComplete) {
    Trigger("Merge");
    StartRoutine(DelayedCall(std::move(onComplete), 0.25f));
}

void NumberedBrick::DoBlinkingAnimation() { Trigger("Blink"); }

void NumberedBrick::DoStopBlinking() { Trigger("Default"); }

void NumberedBrick::DoLocalMove(glm::vec2 position, Callback onComplete) {
    StartRoutine(LocalMove(position, std::move(onComplete)));
}

// An empty path completes at once, within the call; this also ends the recursion.
void NumberedBrick::DoLocalPath(std::vector<glm::vec2> path, Callback onComplete) {
    if (path.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // The point is copied out before the erase, which would otherwise invalidate it.
    glm::vec2 next = path.front();
    path.erase(path.begin());
    DoLocalMove(next, [this, rest = std::move(path), onComplete = std::move(onComplete)]() mutable {
        DoLocalPath(std::move(rest), std::move(onComplete));
    });
}

engine::Routine NumberedBrick::DelayedCall(Callback onComplete, float delay) {
    co_await engine::WaitSeconds{delay};
    if (onComplete) onComplete();
}

engine::Routine NumberedBrick::LocalMove(glm::vec2 position, Callback onComplete) {
    // Without a RectTransform nothing moves and the callback is not called.
    if (!rectTransform) co_return;
    const glm::vec2 start = rectTransform->AnchoredPosition();
    // Starting one frame in makes the first step visible at once: with 0.1 s and a frame of 0.02
    // s, the brick begins a fifth of the way along.
    float t = engine::Time::DeltaTime();
    while (t < moveDuration) {
        rectTransform->SetAnchoredPosition(start + (position - start) * (t / moveDuration));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The loop stops short of the end, so the exact target is set here.
    rectTransform->SetAnchoredPosition(position);
    if (onComplete) onComplete();
}

}  // namespace board
