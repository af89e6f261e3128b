/*
 * Loops a hand from a slot to a target with two sequences that run side by side: one moves and
 * hides the hand, the other scales the tutorial figure. MoveFinger replaces both and starts them
 * together, and StopFinger kills both and deactivates the figure. The two stay in step only
 * because their parts add up to the same loop time.
 */
#include "tutorial/TutorialFinger.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"
#include "tutorial/FigureTutorialController.h"

namespace tutorial {

namespace {

// Each loop: 0.5 s for the hidden hand to return to the slot, then 2 s of the visible drag.
constexpr float kReturnSeconds = 0.5f;
constexpr float kDragSeconds = 2.0f;
// The figure's scaling is split at the same moments: rest scale for the return, lift scale for the drag.
constexpr float kShrinkSeconds = 0.1f;
// Shrinking and resting take 0.1 + 0.4 = 0.5 s, the length of the return; growing and holding take
// 0.1 + 1.9 = 2 s, the length of the drag. Change these together with the move times, or the
// scaling drifts away from the hand loop by loop.
constexpr float kRestHoldSeconds = 0.4f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kLiftHoldSeconds = 1.9f;

engine::Tween SizeTo(engine::RectTransform& rect, glm::vec2 size, float duration) {
    return engine::Tweens::Vector2([&rect] { return rect.Size(); }, [&rect](glm::vec2 v) { rect.SetSize(v); }, size,
                                   duration, &rect);
}

}  // namespace

engine::RectTransform& TutorialFinger::Rect() const {
    return static_cast<engine::RectTransform&>(GetTransform());
}

void TutorialFinger::Start() {
    finger = GetComponent<engine::Image>();
    if (!finger) engine::Log::Error("Tutorial finger is empty.");
    // Must be read before the size is zeroed, since MoveFinger uses it to show the hand again.
    originSize = Rect().Size();
    Rect().SetSize({0.0f, 0.0f});
    StopFinger();
}

void TutorialFinger::StopFinger() {
    mySeq1.Kill();
    mySeq2.Kill();
    Rect().SetSize({0.0f, 0.0f});
    if (tutorialFigure) tutorialFigure->GetGameObject().SetActive(false);
}

void TutorialFinger::MoveFinger(glm::vec3 startPos, glm::vec2 destPos) {
    // Comes before the scales are read below, because the first activation is what fills them in.
    if (tutorialFigure) tutorialFigure->GetGameObject().SetActive(true);
    const glm::vec3 start(startPos.x, startPos.y, 0.0f);
    const glm::vec3 destination(destPos.x, destPos.y, 0.0f);
    from = glm::vec2(start);
    to = destPos;
    auto& rect = Rect();
    // Starting at the destination gives the first return the same path as in later loops, which
    // all end there.
    rect.SetPosition(destination);
    mySeq1.Kill();
    mySeq2.Kill();
    rect.SetSize({0.0f, 0.0f});

    mySeq1 = engine::Tweens::NewSequence();
    mySeq1.Append(SizeTo(rect, {0.0f, 0.0f}, 0.0f))
        .Append(engine::DoMove(rect, start, kReturnSeconds))
        .Append(SizeTo(rect, originSize, 0.0f))
        .Append(engine::DoMove(rect, destination, kDragSeconds))
        .SetLoops(-1);

    mySeq2 = engine::Tweens::NewSequence();
    if (tutorialFigure) {
        auto& figure = tutorialFigure->GetTransform();
        const glm::vec3 rest = tutorialFigure->cachedScale;
        // On a 9:16 screen this is 2 * 715 / 760, about 1.88. The value is fixed when the loop is
        // built, so a later change of blockScale shows only after the next MoveFinger.
        const glm::vec3 lift = 2.0f * tutorialFigure->blockScale;
        // The second and fourth tweens aim at the scale already reached, so they serve as waits.
        mySeq2.Append(engine::DoScale(figure, rest, kShrinkSeconds))
            .Append(engine::DoScale(figure, rest, kRestHoldSeconds))
            .Append(engine::DoScale(figure, lift, kGrowSeconds))
            .Append(engine::DoScale(figure, lift, kLiftHoldSeconds));
    }
    mySeq2.SetLoops(-1);
    mySeq1.Play();
    mySeq2.Play();
}

}  // namespace tutorial
