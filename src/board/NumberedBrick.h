#pragma once

#include "board/Brick.h"
#include "engine/Routine.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace board {

// Which picture collection labels a numbered brick.
enum class CollectionType { Linear = 0, Parallel = 1 };

// A brick that carries a number and can land, merge, blink and slide along paths in its parent's
// anchored space. The figures of this game use it only as a coloured brick.
class NumberedBrick : public Brick {
public:
    using Callback = std::function<void()>;

    // The image that shows the number (a scene setting).
    engine::Image* labelImage = nullptr;
    // Seconds one slide takes (a scene setting).
    float moveDuration = 0.1f;
    CollectionType spritesCollection = CollectionType::Linear;

    int Number() const { return number; }
    void SetNumber(int value) { number = value; }

    // Plays the landing animation; `onComplete` (when given) follows 0.25 s later.
    void DoLandingAnimation(Callback onComplete);
    // Plays the merging animation; `onComplete` (when given) follows 0.25 s later.
    void DoMergingAnimation(Callback onComplete);
    // Starts blinking.
    void DoBlinkingAnimation();
    // Goes back to the resting look.
    void DoStopBlinking();
    // Slides to `position` in `moveDuration`, then calls `onComplete` when given.
    void DoLocalMove(glm::vec2 position, Callback onComplete);
    // Slides through every point of `path` in turn, then calls `onComplete` when given.
    void DoLocalPath(std::vector<glm::vec2> path, Callback onComplete);
    // Routine: waits `delay` seconds, then calls `onComplete` when given.
    engine::Routine DelayedCall(Callback onComplete, float delay);

    void Awake() override;

private:
    engine::Routine LocalMove(glm::vec2 position, Callback onComplete);
    void Trigger(const char* name);

    int number = 0;
    engine::RectTransform* rectTransform = nullptr;
};

}  // namespace board
