/*
 * Runs callbacks from copies and sets the started or finished flag first, so a callback sees the
 * new state.
 */
#include "engine/TweenNode.h"

namespace engine {

void TweenNode::NotifyStart() {
    started = true;
    if (auto fn = onStart) fn();
}

void TweenNode::NotifyComplete() const {
    if (auto fn = onComplete) fn();
}

void TweenNode::Release() {
    onStart = nullptr;
    onComplete = nullptr;
}

void TweenNode::Finish() {
    finished = true;
    NotifyComplete();
}

}  // namespace engine
